/*
 * Moves a loan between the fields of the object and the database: look-ups by serial or key, lists
 * for the screens, save, load and delete. Load reads the row version and then the loan, and
 * fillFrom spreads the joined rows over the loan, its party, group, ledger and contacts. Save
 * makes the payment voucher from the same fields and sends loan and voucher in one call, along
 * with the version Load kept; Delete compares that version too. Database errors stay in call_ for
 * SQLError, except in Load, which throws them.
 */
#include "clsLoanLedger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include "DbError.h"
#include "DbValue.h"
#include "LoanObjectError.h"
#include "clsAccArea.h"
#include "loan_payment_voucher.h"
#include "read_ahead.h"

namespace {

// Takes plain integers as well as the scoped enumerations, which do not convert to int by
// themselves. A value outside 0..255 throws, so filters given as plain integers have to stay in
// that range.
db::Value tiny(auto value) { return db::Value::tinyInt(static_cast<int>(value)); }

// Works on the member itself through the reference, so the ledger made at the first read is the
// one every later read returns.
std::shared_ptr<clsLedger>& madeOnFirstRead(std::shared_ptr<clsLedger>& ledger) {
  if (!ledger) ledger = std::make_shared<clsLedger>();
  return ledger;
}

}  // namespace

// The party is made at once and not on first read, because Save and fillFrom use party_ without
// testing it; it must never be null.
clsLoanLedger::clsLoanLedger() : party_(std::make_shared<clsPartyMaster>()) {}

// A collection day counts only for weekly and biweekly loans. If a weekly loan with day 3 is
// turned into a monthly one, this gives 0 and Save stores 0, while colnDay_ still holds 3 and
// comes back if the type is changed again.
int clsLoanLedger::ColnDay() const {
  return loanType_ == LoanTypeEnum::eWeekly || loanType_ == LoanTypeEnum::eBiWeekly ? colnDay_ : 0;
}

// These three never return null, so Save can ask for the payer's key even when no payer was set. A
// test for null does not tell whether a ledger was chosen.
std::shared_ptr<clsLedger> clsLoanLedger::PaidBy() { return madeOnFirstRead(paidBy_); }
std::shared_ptr<clsLedger> clsLoanLedger::IntLedger() { return madeOnFirstRead(intLedger_); }
std::shared_ptr<clsLedger> clsLoanLedger::DocLedger() { return madeOnFirstRead(docLedger_); }

bool clsLoanLedger::IsDuplicateSerial(const QString& Cnnstr, const QString& Serial) {
  const int found = call_.value(Cnnstr, QStringLiteral("Stp_IsDuplicateLoanSerial"),
                                {db::Value::text(Serial)});
  // A failed query counts as a taken serial, so no serial is accepted that the database did not
  // check.
  return found != 0 || !call_.SQLError().isEmpty();
}

int clsLoanLedger::GetLoanSno(const QString& Cnnstr, const QString& Serial, int BranchSno) {
  return call_.value(Cnnstr, QStringLiteral("Stp_GetLoanSno"),
                     {db::Value::text(Serial), db::Value::integer(BranchSno)});
}

// Looks up many loans with one query. An empty answer and no answer differ: no keys give an empty
// list without reaching the database, a failed query gives nullopt.
std::optional<std::vector<collection::LoanLookup>> clsLoanLedger::LookUpLoans(
    const QString& Cnnstr, const QStringList& Keys, collection::LookUpBy By, int BranchSno) {
  std::vector<collection::LoanLookup> answers;
  if (Keys.isEmpty()) return answers;
  const QJsonArray keys = QJsonArray::fromStringList(Keys);
  // The keys travel as one JSON array, so A1 and B,2 arrive as two items and a comma or quote
  // inside a serial does no harm. The boolean tells the function whether the keys are serials.
  auto rows = call_.rows(Cnnstr, QStringLiteral("Udf_ColLoanLookup"),
                         {db::Value::text(QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact))),
                          db::Value::boolean(By == collection::LookUpBy::Serial), db::Value::integer(BranchSno)});
  if (!rows) return std::nullopt;
  answers.reserve(static_cast<size_t>(rows->RecordCount()));
  const auto field = [&](const char* name) { return rows->Fields(QLatin1String(name)); };
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    collection::LoanLookup answer;
    answer.key = field("Item_Key").toText();
    answer.matches = field("Loan_Count").toInt();
    answer.loanSno = field("Loan_Sno").toInt();
    // The key and the number of matches are filled for every row, so a caller can tell no match
    // from several; the loan's own values are set only when the look-up counts as found.
    if (answer.found()) {
      answer.serial = field("Loan_Serial").toText();
      answer.partyLedSno = field("Led_Sno").toInt();
      answer.partyName = field("Led_Name").toText();
      answer.total = field("Loan_Total").toMoney();
      answer.rcvdAmt = field("Loan_RcvdAmt").toMoney();
      answer.rcptAmt = field("Loan_RcptAmt").toMoney();
    }
    answers.push_back(std::move(answer));
  }
  return answers;
}

bool clsLoanLedger::GetLoanDetails(const QString& Cnnstr, const QString& Serial, int& OutLoanSno,
                                   int& OutLedType, int& OutEntryType, int BranchSno, int SeriesSno) {
  std::vector<QVariant> out;
  const int found = call_.value(
      Cnnstr, QStringLiteral("Stp_GetLoanDetails"),
      {db::Value::text(Serial), db::Value::integer(BranchSno), db::Value::integer(SeriesSno)}, out);
  // The three output arguments are written only after this test, so on false they keep what the
  // caller had in them.
  if (found == 0 || out.size() < 3) return false;
  OutLoanSno = out[0].toInt();
  OutLedType = out[1].toInt();
  OutEntryType = out[2].toInt();
  return true;
}

std::unique_ptr<db::Recordset> clsLoanLedger::GetPartyLoanList(const QString& Cnnstr, int LoanSno,
                                                               int PartySno, int LoanType,
                                                               int ColnDay, int AreaSno,
                                                               int BranchSno, core::DayNumber AsOn,
                                                               int AlterSno) {
  // The values go by position, so this list and the procedure's parameters have to be changed
  // together.
  return call_.rows(Cnnstr, QStringLiteral("Stp_GetPartyLoanList"),
                    {db::Value::integer(LoanSno), db::Value::integer(PartySno), tiny(LoanType),
                     tiny(ColnDay), db::Value::integer(AreaSno), db::Value::integer(BranchSno),
                     db::Value::day(AsOn), db::Value::integer(AlterSno)});
}

std::unique_ptr<db::Recordset> clsLoanLedger::GetLoanRowAsOn(const QString& Cnnstr, int LoanSno, int BranchSno,
                                                             core::DayNumber AsOn, int AlterSno) {
  // Takes the same eight values as the list above, with party, loan type, collection day and area
  // at 0, so that only the loan, branch, day and AlterSno select.
  return call_.rows(Cnnstr, QStringLiteral("Udf_PartyLoanList"),
                    {db::Value::integer(LoanSno), db::Value::integer(0), tiny(0), tiny(0), db::Value::integer(0),
                     db::Value::integer(BranchSno), db::Value::day(AsOn), db::Value::integer(AlterSno)});
}

std::unique_ptr<db::Recordset> clsLoanLedger::GetPartyLoanList1(const QString& Cnnstr,
                                                                int LoanSno, int /*PartySno*/,
                                                                int LoanType, int ColnDay,
                                                                int AreaSno, int BranchSno,
                                                                core::DayNumber AsOn,
                                                                int AlterSno) {
  return call_.rows(Cnnstr, QStringLiteral("Stp_GetPartyLoanList1"),
                    {db::Value::integer(LoanSno), tiny(LoanType), tiny(ColnDay),
                     db::Value::integer(AreaSno), db::Value::integer(BranchSno),
                     db::Value::day(AsOn), db::Value::integer(AlterSno)});
}

int clsLoanLedger::Save(const QString& Cnnstr, int AlterSno) {
  // An existing new loan already has its voucher, and without the key the procedure could not tell
  // which one to alter. AlterSno 12 with voucher key 0 throws; AlterSno 0 passes, since a loan not
  // yet stored has no voucher. The caller must be ready for this exception besides the answer 0.
  if (entryType_ == EntryTypeEnum::eCre && AlterSno != 0 && vchSno_ == 0) {
    throw LoanObjectError(0x80040201u, QStringLiteral("clsLoanLedger"),
                          QStringLiteral("This loan having invalid VchSno.."));
  }
  // Callers take any answer but 0 as saved, so an opening loan with nothing to carry is a
  // failure, not a silent "saved".
  if (entryType_ == EntryTypeEnum::eOpn && netPayable_.isZero()) {
    // By the reckoning in fillFrom, a total of 1,100 with 1,100 received before ends here. No
    // database call has run, so the text has to be set by hand for SQLError to explain the 0.
    call_.setSQLError(QStringLiteral("Net Payable is 0 for this Opening Loan.."));
    return 0;
  }
  // Reads the fields of this object as they are now, so amounts, ledgers and party must be final
  // before Save. It gives nothing for an entry type it has no voucher for, which is reported as a
  // failure.
  const auto voucher = collection::buildLoanPaymentVoucher(*this);
  if (!voucher) {
    call_.setSQLError(QStringLiteral("Invalid Entry Type.."));
    return 0;
  }
  const QString vchData = voucher->LinesData();
  const QString brkData = voucher->BillsData();
  // Loan, voucher lines and bills go to one procedure in one transaction, so a loan is not stored
  // without its voucher. The loan is named by AlterSno, not by sno_. ColnDay() and PaidBy() are
  // used instead of the members: the first gives 0 where no day applies, the second makes a
  // missing ledger.
  return call_.transactional(
      Cnnstr, QStringLiteral("Stp_ColLoanPaymentInsert"),
      {db::Value::integer(AlterSno), db::Value::integer(seriesSno_), db::Value::text(serialNo_),
       db::Value::day(loanDate_), tiny(entryType_), tiny(ledgerType_),
       db::Value::integer(party_->Sno()), db::Value::text(remarks_), tiny(loanType_),
       tiny(ColnDay()), db::Value::money(loanAmt_), db::Value::money(intAmt_),
       db::Value::money(rcvdAmt_), db::Value::money(docCharge_),
       db::Value::integer(PaidBy()->LedSno()), db::Value::smallInt(totalDues_),
       db::Value::money(dueAmt_), db::Value::day(dueStartsOn_), db::Value::day(dueMatureOn_),
       db::Value::integer(AgentSno()), db::Value::integer(vchSno_), db::Value::boolean(cancel_),
       db::Value::text(cRemarks_), db::Value::integer(userSno_), db::Value::text(vchData),
       db::Value::text(brkData)},
      db::versionsToCompare(versions_, AlterSno));
}

namespace {
// Both readers of the version take the table and key from here, so they ask for the same row.
db::RowVersions loanRow(int loanSno) { return {{QStringLiteral("ColLoanPayment"), QStringLiteral("Loan_Sno"), loanSno}}; }
}  // namespace

// Asks for the same two reads as Load, in the same order and with the same key. A change to what
// Load reads has to be made here as well.
void clsLoanLedger::readLoadAhead(db::ReadsAhead& reads, const QString& Cnnstr, int AlterSno) {
  db::readVersionsAhead(reads, Cnnstr, loanRow(AlterSno));
  reads.call(Cnnstr, QStringLiteral("Stp_ColLoanPaymentAlter"), {db::Value::integer(AlterSno)});
}

void clsLoanLedger::Load(const QString& Cnnstr, int AlterSno) {
  // The loan's version before its row: a save landing in between is refused later, not lost.
  db::RowVersions versions = loanRow(AlterSno);
  // A failed query is no missing record: it throws and leaves the object as it was.
  if (!call_.readVersions(Cnnstr, versions)) throw db::DbError(call_.SQLError());
  auto rows = call_.rows(Cnnstr, QStringLiteral("Stp_ColLoanPaymentAlter"),
                         {db::Value::integer(AlterSno)});
  if (!rows) throw db::DbError(call_.SQLError());
  // A missing loan is told by Sno 0 alone: the other fields and the version still belong to the
  // loan held before, so callers must test Sno before using them.
  if (rows->RecordCount() == 0) {
    sno_ = 0;
    return;
  }
  // Set here because fillFrom does not touch the key. The version is taken over only now, when a
  // row is known to exist.
  sno_ = AlterSno;
  versions_ = std::move(versions);
  fillFrom(*rows);
}

// Needs at least one row, which Load has checked. The rows differ by contact address and repeat
// the loan, so everything but the contacts is taken from the first.
void clsLoanLedger::fillFrom(db::Recordset& rows) {
  rows.MoveFirst();
  const auto field = [&](const char* name) { return rows.Fields(QLatin1String(name)); };
  seriesSno_ = field("Loan_SeriesSno").toInt();
  serialNo_ = field("Loan_Serial").toText();
  loanDate_ = field("Loan_Date").toDay();
  entryType_ = static_cast<EntryTypeEnum>(field("Loan_EntryType").toInt());
  ledgerType_ = static_cast<LedgerTypeEnum>(field("Loan_LedType").toInt());
  remarks_ = field("Loan_Remarks").toText();
  loanType_ = static_cast<LoanTypeEnum>(field("Loan_Type").toInt());
  colnDay_ = field("Loan_ColnDay").toInt();
  loanAmt_ = field("Loan_Amount").toMoney();
  intAmt_ = field("Loan_Interest").toMoney();
  totalLoan_ = field("Loan_Total").toMoney();
  docCharge_ = field("Loan_DocChg").toMoney();
  rcvdAmt_ = field("Loan_RcvdAmt").toMoney();
  rcptAmt_ = field("Loan_RcptAmt").toMoney();
  totalDues_ = static_cast<qint16>(field("Loan_TotDues").toInt());
  dueAmt_ = field("Loan_DueAmt").toMoney();
  dueStartsOn_ = field("Loan_DueStarts").toDay();
  dueMatureOn_ = field("Loan_DueMature").toDay();
  dueNippuOn_ = field("Loan_NippuOn").toDay();
  agentSno_ = field("Loan_AgentSno").toInt();
  agentName_ = field("Loan_AgentName").toText();
  vchSno_ = field("Loan_VchSno").toInt();
  userSno_ = field("User_Sno").toInt();
  // What is still to be carried or paid out. An opening loan with a total of 1,100 and 400
  // received gives 700; a new loan of 1,000 with a document charge of 50 gives 950, its interest
  // playing no part.
  netPayable_ = entryType_ == EntryTypeEnum::eOpn ? totalLoan_ - rcvdAmt_ : loanAmt_ - docCharge_;

  // The getter comes first because it makes the ledger when there is none; the next line uses the
  // member directly and would otherwise meet a null pointer.
  PaidBy()->setLedName(field("PaidBy").toText());
  paidBy_->setLedSno(field("Loan_PaidBy").toInt());

  // The party is filled in place, not replaced, so whoever already holds this object sees the new
  // values.
  clsPartyMaster& party = *party_;
  party.setSno(field("Party_Sno").toInt());
  party.setID(field("Party_ID").toText());
  party.setmID(field("Party_mID").toText());
  party.setIndexPos(field("Party_IndexPos").toInt());
  party.setGuarantor(field("Party_Grnt").toText());
  // Only part of the group is read here: its address lines, main flag and status keep their former
  // values. To alter and save a group, load it through clsGroupMaster::Load.
  clsGroupMaster& group = *party.Group();
  group.setSno(field("Group_Sno").toInt());
  group.setCode(field("Group_Code").toText());
  group.setmCode(field("Group_mCode").toText());
  group.setName(field("Group_Name").toText());
  group.setmName(field("Group_mName").toText());
  group.setPrintName(field("Group_PrintName").toText());
  group.setContact(field("Group_Contact").toText());
  group.setPhone(field("Group_Phone").toText());
  party.setImageFile(field("Party_ImgFile").toText());
  clsLedger& ledger = *party.Ledger();
  ledger.setLedSno(field("Led_Sno").toInt());
  ledger.setLedName(field("Led_Name").toText());
  ledger.setLedMName(field("Led_mName").toText());
  ledger.setLedPrintName(field("Led_PrintName").toText());
  ledger.setOpnBalance(field("Led_Open").toMoney());
  ledger.setLimitAmount(field("Limit_Amount").toMoney());
  // An opening loan's party carries its opening as a plain amount, whatever its side.
  if (entryType_ == EntryTypeEnum::eOpn) ledger.setOpnBalance(ledger.OpnBalance().abs());

  // The cursor still stands on the first row, so that row's address is added too: three rows give
  // three contacts.
  for (; !rows.Eof(); rows.MoveNext()) {
    // A new area for each row, since the contact is handed a shared pointer; one object reused
    // would show the last row's area in all of them.
    auto area = std::make_shared<clsAccArea>();
    area->setAreaSno(field("Area_Sno").toInt());
    area->setAreaName(field("Area_Name").toText());
    area->setAreaMName(field("Area_mName").toText());
    area->setColnWDay(field("Coln_WDay").toInt());
    // The arguments go by position; the blank strings and the 0 fill places for which no column is
    // read here.
    ledger.Contacts()->Add(field("Led_Sno").toInt(), static_cast<qint16>(field("AddressType").toInt()),
                           field("Led_PrintName").toText(), field("Led_Father").toText(),
                           field("Led_Add1").toText(), field("Led_Add2").toText(),
                           field("Led_Add3").toText(), field("Led_Add4").toText(),
                           field("Led_Add5").toText(), QString(), QString(), 0, area, QString(),
                           field("Ph_Resi").toText(), field("Ph_Off").toText(),
                           field("Ph_Mobile").toText(), QString(), QString(), QString(), QString(),
                           QString());
  }
}

std::unique_ptr<db::Recordset> clsLoanLedger::Display(const QString& Cnnstr, core::DayNumber FromDt,
                                                      core::DayNumber ToDt, LedgerTypeEnum LedType,
                                                      EntryTypeEnum EntryType,
                                                      LoanTypeEnum LoanType, int ColnDay,
                                                      StatusEnum Status, int AreaSno, int PartySno,
                                                      int GroupSno, int AgentSno, int BranchSno) {
  QString procedure;
  // The ledger type is not sent as a filter but chooses the procedure; all three take the same
  // values.
  switch (LedType) {
    case LedgerTypeEnum::eAll: procedure = QStringLiteral("Stp_ColLoanPaymentDisplay"); break;
    case LedgerTypeEnum::eNew: procedure = QStringLiteral("Stp_ColLoanPaymentDisplayNew"); break;
    case LedgerTypeEnum::eOld: procedure = QStringLiteral("Stp_ColLoanPaymentDisplayOld"); break;
    // A number cast to the enumeration from outside its members ends here. No query runs, so the
    // null comes without a new text in SQLError.
    default: return nullptr;
  }
  return call_.rows(Cnnstr, procedure,
                    {db::Value::day(FromDt), db::Value::day(ToDt), tiny(EntryType),
                     tiny(LoanType), tiny(ColnDay), tiny(Status), db::Value::integer(AreaSno),
                     db::Value::integer(PartySno), db::Value::integer(GroupSno),
                     db::Value::integer(AgentSno), db::Value::integer(BranchSno)});
}

// The version is looked up under LoanSno, the loan being deleted, which need not be the one this
// object last loaded. Any answer but 0 means deleted.
bool clsLoanLedger::Delete(const QString& Cnnstr, int LoanSno) {
  return call_.transactional(Cnnstr, QStringLiteral("Stp_ColLoanPaymentDelete"), {db::Value::integer(LoanSno)},
                             db::versionsToCompare(versions_, LoanSno)) != 0;
}

std::unique_ptr<db::Recordset> clsLoanLedger::SelectionList(const QString& Cnnstr, int AreaSno,
                                                            int PartySno, int BranchSno) {
  return call_.rows(Cnnstr, QStringLiteral("Stp_ColLoanPartySelectionList"),
                    {db::Value::integer(AreaSno), db::Value::integer(PartySno),
                     db::Value::integer(BranchSno)});
}

std::unique_ptr<db::Recordset> clsLoanLedger::SelectionListLive(const QString& Cnnstr, int LoanSno,
                                                                int PartySno, int LoanType,
                                                                int ColnDay, int AreaSno,
                                                                int BranchSno,
                                                                core::DayNumber AsOn,
                                                                int RcptSno) {
  // The filters stand in the same order as in GetPartyLoanList, with a receipt's key in the last
  // place.
  return call_.rows(Cnnstr, QStringLiteral("Stp_ColPartyLoanSelectionList"),
                    {db::Value::integer(LoanSno), db::Value::integer(PartySno), tiny(LoanType),
                     tiny(ColnDay), db::Value::integer(AreaSno), db::Value::integer(BranchSno),
                     db::Value::day(AsOn), db::Value::integer(RcptSno)});
}

std::unique_ptr<db::Recordset> clsLoanLedger::NonPaidList(const QString& Cnnstr,
                                                          core::DayNumber AsOn,
                                                          LoanTypeEnum LoanType, int ColnDay,
                                                          int AreaSno, int BranchSno,
                                                          StatusEnum Status) {
  // Here the day comes first, unlike in the lists above, and eAll goes out as 0 for loan type and
  // status. ColnDay is a plain integer and throws in tiny when it lies outside 0..255.
  return call_.rows(Cnnstr, QStringLiteral("Stp_ColLoanNonPaidList"),
                    {db::Value::day(AsOn), tiny(LoanType), tiny(ColnDay),
                     db::Value::integer(AreaSno), db::Value::integer(BranchSno), tiny(Status)});
}
