/*
 * Turns the loan records of the hand-held machine into new ledger loans, in two phases.
 * MachineLoanImport::prepare reads the records, leaves out those whose import key is already
 * stored, puts failing ones to the user and builds a ledger loan from each that remains. store
 * then saves what prepare left in loans_ along with the matching keys_, and afterCommit updates
 * remembered values from the same list, so the three run in that order on one object. The free
 * functions each do one step: convert a field, find the party, check, build, make the key. Branch,
 * company, settings and user come from globals.
 */
#include "machine_loans.h"

#include "CollectionEnums.h"
#include "clsGenCompany.h"
#include "clsLoanLedger.h"
#include "clsLoanSetup.h"
#include "clsMain.h"
#include "clsPartyMaster.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "due_schedule.h"
#include "exchange_helpers.h"
#include "message_service.h"
#include "product.h"
#include "record_question.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace exchange {

namespace {

const QString ScreenName = QStringLiteral("frmLoanImpExpMachine");

// The label shown in the record question; loanValues starts with it, so the question, the log and
// the rejects line name the loan alike.
QString loanText(const handlink::clsLoanPayment& loan) {
  return QStringLiteral("Loan No: ") + loan.LoanNo().trimmed();
}

// The passed-over loan's values, for the error log and the rejects file: the machine may be
// erased after the import.
QString loanValues(const handlink::clsLoanPayment& loan) {
  return loanText(loan) + QStringLiteral(", Serial: ") +
         loan.LoanSerial().trimmed() + QStringLiteral(", Party: ") + loan.Party_Sno().trimmed() +
         QStringLiteral(", Date: ") + loan.DateAndTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
         QStringLiteral(", Amount: ") + loan.Loan_Amount().toShortText() + QStringLiteral(", Dues: ") +
         QString::number(loan.TotDue()) + QStringLiteral(" x ") + loan.DueAmount().toShortText();
}

}  // namespace

// Compares trimmed but case-sensitive text: " BW " gives 4, while "bw" gives 1 like any unknown
// letter.
int machineLoanType(const QString& letter) {
  const QString type = letter.trimmed();
  if (type == QLatin1String("W")) return 2;
  if (type == QLatin1String("M")) return 3;
  if (type == QLatin1String("BW")) return 4;
  return 1;
}

int machineColnDay(const QString& name) {
  // The array starts at 0 and the result at 1, hence days[day - 1]: "Monday" sits at index 1 and
  // returns 2. Both sides pass through KeyText, so they are compared in the same form.
  static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  const QString key = clsUtility::KeyText(name);
  for (int day = 1; day <= 7; ++day)
    if (key == clsUtility::KeyText(QString::fromLatin1(days[day - 1]))) return day;
  return 0;
}

core::DayNumber machineDay(const QDateTime& value) { return core::toDayNumber(value.date()); }

std::shared_ptr<clsPartyMaster> branchParty(const QString& partySno, int branch) {
  bool whole = false;
  const int sno = partySno.trimmed().toInt(&whole);
  // Text such as "12a" or "" leaves whole false, so it is turned down here before the database is
  // asked.
  if (!whole || sno <= 0) return nullptr;
  auto party = std::make_shared<clsPartyMaster>();
  // A party of another branch gives the same null as a missing one, so the user sees one check for
  // both.
  if (!party->Load(gCnnStr, sno) || party->BranchSno() != branch) return nullptr;
  return party;
}

QString machineLoanCheck(const handlink::clsLoanPayment& loan, bool partyFound, core::DayNumber periodFrom,
                         core::DayNumber periodTo) {
  if (!partyFound) return QStringLiteral("Invalid Party..");
  const core::Money zero;
  if (loan.Loan_Amount() <= zero || loan.DueAmount() <= zero) return QStringLiteral("Invalid Amount..");
  // Later, machineLoanLedger counts TotDue - 1 steps to the maturity date; at least one due keeps
  // that from going below 0.
  if (loan.TotDue() <= 0) return QStringLiteral("Invalid Dues..");
  const core::DayNumber date = machineDay(loan.DateAndTime());
  // Both ends of the period are included, and the time of day is already dropped, so a loan made
  // late on the last day still passes.
  if (date < periodFrom || date > periodTo) return QStringLiteral("Date out of Period..");
  return {};
}

// Expects a loan that passed machineLoanCheck and a party that is not null, since the party is
// used without a test. Nothing is saved here.
std::unique_ptr<clsLoanLedger> machineLoanLedger(const handlink::clsLoanPayment& machine,
                                                 std::shared_ptr<clsPartyMaster> party, const LoanSeries& series) {
  auto loan = std::make_unique<clsLoanLedger>();
  const core::DayNumber date = machineDay(machine.DateAndTime());
  const int type = machineLoanType(machine.Loan_Type());
  const int colnDay = machineColnDay(machine.Coln_Day());
  loan->setSeriesSno(series.seriesSno);
  loan->setLoanDate(date);
  loan->setSerialNo(series.serialNo);
  loan->setLedgerType(LedgerTypeEnum::eOld);
  loan->setEntryType(EntryTypeEnum::eCre);
  loan->setLoanType(static_cast<LoanTypeEnum>(type));
  loan->setColnDay(colnDay);
  loan->setLoanAmt(machine.Loan_Amount());
  loan->setIntAmt(machine.Interest());
  // Interest raises the total but not the payout below: amount 10000, interest 1000 and document
  // charge 100 give a total of 11000 and a net payable of 9900.
  loan->setTotalLoan(machine.Interest() + machine.Loan_Amount());
  loan->setDocCharge(machine.Document());
  loan->setTotalDues(static_cast<qint16>(machine.TotDue()));
  loan->setDueAmt(machine.DueAmount());
  // The schedule works on copies: a collection day it fills in is not stored.
  int dayCopy = colnDay;
  const core::DayNumber starts = GetDueDate(date, type, dayCopy, gLoanSetup->DueStartAsAdvance() ? 0 : 1);
  // The first call may have filled in the copy, so it is set back for the second. Maturity is
  // counted from the first due, which is itself one of the dues: 10 dues end 9 steps after it.
  dayCopy = colnDay;
  loan->setDueStartsOn(starts);
  loan->setDueMatureOn(GetDueDate(starts, type, dayCopy, machine.TotDue() - 1));
  loan->setUserSno(gUserSno);
  loan->IntLedger()->setLedSno(gLoanSetup->InterestLedgerSno());
  loan->IntLedger()->setLedName(gLoanSetup->InterestLedgerName());
  loan->DocLedger()->setLedSno(gLoanSetup->DocChgLedgerSno());
  loan->DocLedger()->setLedName(gLoanSetup->DocChgLedgerName());
  loan->setNetPayable(machine.Loan_Amount() - machine.Document());
  // Must come before setParty, because the move there leaves party null.
  party->Ledger()->LedGroup()->setGrpSno(gLoanSetup->LoanLedgerGroupSno());
  loan->setParty(std::move(party));
  loan->PaidBy()->setLedSno(series.cashLedSno);
  return loan;
}

std::optional<LoanSeries> askLoanSeries(core::DayNumber date, const QString& proposed) {
  LoanSeries series;
  series.seriesSno = NextSeriesSno(12);
  bool cancelled = false;
  // AskVchNo also fills the cash ledger and the cancelled flag; prepare takes a cancel as
  // abandoning the whole import.
  series.serialNo = AskVchNo(series.seriesSno, date, proposed, series.cashLedSno, cancelled);
  if (cancelled) return std::nullopt;
  return series;
}


// Defined here because the header only declares clsLoanLedger, and destroying the unique_ptr list
// needs the full type.
MachineLoanImport::MachineLoanImport() = default;
MachineLoanImport::~MachineLoanImport() = default;

ImportKey machineLoanKey(const handlink::clsLoanPayment& loan) {
  const auto money = [](core::Money value) { return value.toShortText(); };
  const auto when = [](const QDateTime& value) { return value.toString(Qt::ISODate); };
  // A change to this list or to the text forms changes the digest, and loans stored earlier would
  // no longer be recognised.
  return {QStringLiteral("HandHeldLoan"), QString(), loan.LoanNo(), machineDay(loan.DateAndTime()),
          importDigest({loan.LoanNo(), loan.LoanSerial(), loan.Party_Sno(), money(loan.Loan_Limit()), loan.Loan_Type(),
                        loan.Coln_Day(), money(loan.Loan_Amount()), money(loan.Interest()), money(loan.Document()),
                        money(loan.DueAmount()), QString::number(loan.TotDue()), QString::number(loan.PaidDue()),
                        QString::number(loan.PendDue()), money(loan.RcvdAmount()), money(loan.BalAmount()),
                        when(loan.Loan_Start()), when(loan.Loan_Mature()), loan.Status(), loan.User_Sno(),
                        when(loan.DateAndTime())})};
}

MachineLoanImport::Outcome MachineLoanImport::prepare(handlink::clsMain& machine, const LoanSeriesAsk& askSeries) {
  loans_.clear();
  keys_.clear();
  passedOver_.clear();
  passedOverAmount_ = core::Money();
  alreadyStored_ = 0;
  std::shared_ptr<handlink::clsLoanPayments> payments;
  if (!machine.ImportLoanPayments(payments)) {
    clsUtility::ShowMessage(machine.ErrorInformation(), basekit::KindInformation);
    return Outcome::ReadFailed;
  }
  unreadable_ = machine.SetAsideRecords();
  std::vector<ImportKey> keys;
  // Keys are made for the whole download, because stored holds positions in this list.
  // numberOccurrences alters them in place, so it runs before the lookup and before any is copied
  // to keys_.
  for (const auto& payment : *payments) keys.push_back(machineLoanKey(*payment));
  numberOccurrences(keys);
  const QSet<int> stored = storedImportKeys(keys);
  const int branch = gBranch->BranchSno();
  int position = -1;
  for (const auto& payment : *payments) {
    // Counting in the test itself keeps position right whichever way the loop continues: if the
    // second loan is stored, the third still finds keys[2].
    if (stored.contains(++position)) {
      ++alreadyStored_;
      continue;
    }
    std::shared_ptr<clsPartyMaster> party;
    QString check;
    // Retry loads the party again, so one entered meanwhile is found; the machine's own values do
    // not change between rounds.
    for (;;) {
      party = branchParty(payment->Party_Sno(), branch);
      check = machineLoanCheck(*payment, party != nullptr, gCompany->YearFrom(), gCompany->YearTo());
      if (check.isEmpty()) break;
      const RecordAnswer answer = askAboutRecord(check, recordQuestionText(check, loanText(*payment)));
      if (answer == RecordAnswer::Abort) return Outcome::Abandoned;
      if (answer == RecordAnswer::Ignore) break;
    }
    if (!check.isEmpty()) {
      passedOver_.append({loanValues(*payment).toUtf8(), check});
      passedOverAmount_ += payment->Loan_Amount();
      LogError(check + QStringLiteral(" Passed over: ") + loanValues(*payment), ScreenName, QStringLiteral("ImportPayments"),
               false);
      continue;
    }
    const core::DayNumber date = machineDay(payment->DateAndTime());
    const std::optional<LoanSeries> series = askSeries(date, payment->LoanSerial().trimmed());
    // loans_ may already hold loans built before the cancel, so store may follow only Ready.
    if (!series) return Outcome::Abandoned;
    // Both lists grow together and stay in step. A loan passed over gets no key, so the next
    // import asks about it again.
    loans_.push_back(machineLoanLedger(*payment, std::move(party), *series));
    keys_.push_back(keys[static_cast<size_t>(position)]);
  }
  return Outcome::Ready;
}

// Loans saved before a refusal stay in the caller's transaction, which has to be rolled back. The
// keys go in last, under the same transaction, so a loan is not marked as stored without being
// saved.
bool MachineLoanImport::store(QString& refusal) {
  for (const auto& loan : loans_) {
    if (loan->Save(gCnnStr, 0) == 0) {
      refusal = loan->SQLError();
      return false;
    }
  }
  refusal = storeImportKeys(keys_);
  return refusal.isEmpty();
}

// Adds the loan amounts alone, without interest or document charge.
core::Money MachineLoanImport::preparedAmount() const {
  core::Money amount;
  for (const auto& loan : loans_) amount += loan->LoanAmt();
  return amount;
}

void MachineLoanImport::afterCommit() const {
  if (loans_.empty()) return;
  const clsLoanLedger& last = *loans_.back();
  // Each date is noted, not just the last one, since the machine's order need not follow the
  // dates.
  for (const auto& loan : loans_) gCompany->noteEntryDate(loan->LoanDate());
  // The loans are committed by now, so a failure here only shows a message.
  if (!clsSettings::SaveValue(product::name(), QStringLiteral("LoanPayment"), QStringLiteral("LastLoanType"),
                              QString::number(static_cast<int>(last.LoanType()))))
    clsUtility::ShowMessage(QStringLiteral("Can't Save Registry.."), basekit::KindInformation);
}

}  // namespace exchange
