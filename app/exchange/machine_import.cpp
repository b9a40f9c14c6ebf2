/*
 * Brings loans and receipts from a hand-held machine into the books and reports what became of
 * them. MachineImport::run clears the results of the run before and hands over to runImports,
 * which prepares the loans, then reads, converts and resolves the receipts, and makes its first
 * store call only after that. machineReceipt and unreadableReceipt bring good and damaged records
 * into the same shape. Once storing has succeeded, whatever was left out is appended to the
 * rejects file, and the sections, counts and summary are filled for the caller.
 */
#include "machine_import.h"

#include <QDate>
#include <QDir>
#include "clsGenCompany.h"
#include "entry_date_check.h"
#include "clsLoanReceipt.h"
#include "clsMain.h"
#include "clsUtility.h"
#include "device_receipts.h"
#include "machine_loans.h"
#include "message_service.h"
#include "record_layouts.h"
#include "rejects_file.h"
#include "set_aside_record.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace exchange {

namespace {

// Name under which this import logs its errors; ReceiptImport gets it too, through the options.
const QString ScreenName = QStringLiteral("frmLoanImpExpMachine");

}  // namespace

IncomingReceipt machineReceipt(const handlink::clsLoanReceipt& receipt) {
  IncomingReceipt in;
  in.loanKey = receipt.Loan_Sno().trimmed();
  in.amount = receipt.Collected_Amt();
  in.penalty = receipt.Rcpt_Default();
  // The sign is turned here: a reduction of 25 on the machine is kept as -25. The amount check in
  // machineReceiptOptions relies on this and refuses anything above zero.
  in.less = -receipt.Rcpt_less();
  in.date = machineDay(receipt.DateAndTime());
  // Text that is not a whole number does not stop the conversion: 7 gives agent 7, while 7A or a
  // blank gives agent 0, and the agent check decides on it later.
  bool whole = false;
  const int agent = receipt.User_Sno().trimmed().toInt(&whole);
  in.agentSno = whole ? agent : 0;
  const QString bill = receipt.BillNO().trimmed();
  in.refNo = bill;  // 15 characters at most: the reference keeps it whole
  in.billText = QStringLiteral("Bill No: ") + bill;
  in.source = QStringLiteral("Bill ") + bill + QStringLiteral(" of agent ") + receipt.User_Sno().trimmed();
  // Across runs: the whole bill number and the date, and every field of the machine's record.
  const auto money = [](core::Money value) { return value.toShortText(); };
  // The digest is taken over the fields as the machine gave them, before trimming or sign changes.
  // Two records with the same bill and date but different collected amounts get different keys.
  // Changing the fields or their order would make receipts stored earlier look new.
  in.key = {QStringLiteral("HandHeld"), QString(), bill, in.date,
            importDigest({receipt.BillNO(), receipt.Loan_Sno(), money(receipt.Rcpt_Amount()),
                          money(receipt.Rcpt_Default()), money(receipt.Rcpt_less()), money(receipt.Collected_Amt()),
                          money(receipt.Loan_bal()), QString::number(receipt.Paid_Due()),
                          QString::number(receipt.Pend_Due()), receipt.DateAndTime().toString(Qt::ISODate),
                          receipt.User_Sno()})};
  return in;
}

IncomingReceipt unreadableReceipt(const handlink::SetAsideRecord& record, WrittenAmounts& written) {
  const handlink::ReceiptAsFarAsItReads read = handlink::readLoanReceiptFields(record.bytes);
  const QString bytes = QString::fromLatin1(record.bytes.toHex());
  IncomingReceipt in;
  in.loanKey = read.loanSno.trimmed();
  // An amount that does not read counts as zero here; its original text goes into written below,
  // so the zero is not mistaken for a real figure.
  in.amount = read.collected.value_or(core::Money());
  in.penalty = read.defaultAmt.value_or(core::Money());
  in.less = -read.less.value_or(core::Money());
  // Day 0 stands for a date that did not read.
  in.date = read.dateAndTime ? machineDay(*read.dateAndTime) : 0;
  bool whole = false;
  const int agent = read.userSno.trimmed().toInt(&whole);
  in.agentSno = whole ? agent : 0;
  const QString bill = read.billNo.trimmed();
  in.refNo = bill;
  in.billText = QStringLiteral("Bill No: ") + bill;
  in.source = QStringLiteral("Unreadable bill ") + bill + QStringLiteral(" of agent ") + read.userSno.trimmed();
  in.logNote = QStringLiteral("its bytes: ") + bytes;
  // Keyed by its bytes: a record read alike again is the same record, stored once.
  in.key = {QStringLiteral("HandHeld"), QString(), bill, in.date, importDigest({QStringLiteral("as written"), bytes})};
  // A readable amount is given in its converted form and an unreadable one as the text that was
  // found: a less of 25 appears as -25, while 2?5 stays 2?5.
  written = {read.collected ? in.amount.toShortText() : read.collectedText,
             read.defaultAmt ? in.penalty.toShortText() : read.defaultText,
             read.less ? in.less.toShortText() : read.lessText};
  return in;
}

namespace {

// A receipt of the machine that did not read, as it is set aside.
struct Spoiled {
  // Kept beside the converted form because its reason is needed later, for the set-aside line and
  // the report.
  handlink::SetAsideRecord record;
  IncomingReceipt receipt;  // what of it reads
  WrittenAmounts written;   // its amounts as written
};

// The machine's unreadable receipts not stored yet: one corrected and loaded from the set-aside
// lines is stored by its key, so read alike again it is not set aside again. Throws db::DbError.
std::vector<Spoiled> spoiledNotStored(const QList<handlink::SetAsideRecord>& records) {
  // The two lists are filled in step, so a position in keys is also the position of its record in
  // spoiled.
  std::vector<Spoiled> spoiled;
  std::vector<ImportKey> keys;
  for (const handlink::SetAsideRecord& record : records) {
    Spoiled s{record, {}, {}};
    s.receipt = unreadableReceipt(record, s.written);
    keys.push_back(s.receipt.key);
    spoiled.push_back(std::move(s));
  }
  // One lookup takes all the keys and answers with the positions of those already stored: for
  // three records and the answer {1}, the first and the third are returned.
  const QSet<int> stored = storedImportKeys(keys);
  std::vector<Spoiled> notStored;
  for (size_t i = 0; i < spoiled.size(); ++i)
    if (!stored.contains(static_cast<int>(i))) notStored.push_back(std::move(spoiled[i]));
  return notStored;
}

}  // namespace

ImportOptions machineReceiptOptions(const QSet<int>& agents, const EntryDateLimits& dateRules) {
  ImportOptions options;
  options.lookUpBy = collection::LookUpBy::LoanKey;
  options.rule = ImportRule::AskAboveBalance;
  options.grouping = Grouping::RunsOfDateAndAgent;
  options.dateRules = dateRules;
  options.logObject = ScreenName;
  const core::Money zero;
  // Each check returns the reason for a refusal, or an empty text to let the receipt pass.
  options.checks = {
      [agents](const IncomingReceipt& r) {
        // The set is captured by value because the checks live on in the returned options after
        // the argument is gone.
        return agents.contains(r.agentSno) ? QString() : QStringLiteral("Invalid Agent No..");
      },
      [zero](const IncomingReceipt& r) {
        // Less is tested the other way round because it was negated on conversion: amount 500,
        // penalty 0 and less -25 pass, while less 25 is refused.
        return r.amount < zero || r.penalty < zero || r.less > zero ? QStringLiteral("Invalid Amount..") : QString();
      },
  };
  return options;
}

// The options, the writing of the rejects and the report all take the path from here, so they name
// the same file.
QString MachineImport::rejectsFile() { return machineRejectsFile(QStringLiteral("HandHeld_Data")); }

MachineImport::Outcome MachineImport::run(bool payments, bool receipts) {
  // Cleared first, so that a run that stops early does not show the figures of the one before.
  keptOnDisk_ = false;
  notStored_ = NotStored();
  summary_.clear();
  sections_.clear();
  try {
    return runImports(payments, receipts);
  } catch (const std::exception& error) {
    LogError(QStringLiteral("Nothing was stored: ") + QString::fromUtf8(error.what()), ScreenName,
             QStringLiteral("StartProcess"), true);
    return Outcome::Refused;
  }
}

MachineImport::Outcome MachineImport::runImports(bool payments, bool receipts) {
  MachineLoanImport loans;
  if (payments) {
    // The loans come first, so a failed read or an abandoned choice ends the run before any
    // receipt is read.
    switch (loans.prepare(machine_, askLoanSeries)) {
      case MachineLoanImport::Outcome::ReadFailed: return Outcome::PaymentsReadFailed;
      case MachineLoanImport::Outcome::Abandoned: return Outcome::Abandoned;
      case MachineLoanImport::Outcome::Ready: break;
    }
  }
  EntryDateLimits dates = currentEntryDateLimits();
  // Today replaces whatever upper limit the current settings gave, so a receipt dated ahead by the
  // machine's clock falls outside the limits.
  dates.notAfter = core::toDayNumber(QDate::currentDate());
  // The agent ledgers are fetched only when receipts are wanted; otherwise no receipt is added and
  // the empty set is not consulted.
  ImportOptions options = machineReceiptOptions(receipts ? agentLedgers() : QSet<int>(), dates);
  options.setAsideIn = rejectsFile();
  ReceiptImport receiptImport(std::move(options));
  std::vector<Spoiled> unreadableReceipts;
  if (receipts) {
    std::shared_ptr<handlink::clsLoanReceipts> read;
    if (!machine_.ImportLoanReceipts(read)) {
      LogError(machine_.ErrorInformation(), ScreenName, QStringLiteral("ImportReceipts"), false);
      clsUtility::ShowMessage(machine_.ErrorInformation(), basekit::KindInformation);
      return Outcome::ReceiptsReadFailed;
    }
    // Has to follow ImportLoanReceipts, whose unreadable records these are. They are not added to
    // receiptImport, only reported and written to the rejects file.
    unreadableReceipts = spoiledNotStored(machine_.SetAsideRecords());
    for (const auto& receipt : *read) receiptImport.add(machineReceipt(*receipt));
    switch (receiptImport.resolve()) {
      case ReceiptImport::Outcome::Ready: break;
      case ReceiptImport::Outcome::Abandoned:
      case ReceiptImport::Outcome::Cancelled: return Outcome::Abandoned;
      default:
        LogError(receiptImport.errorText(), ScreenName, QStringLiteral("ImportReceipts"), true);
        return Outcome::Refused;
    }
  }
  status_(QStringLiteral("Saving Receipt.."));
  // Passed to receiptImport.store as the step that stores the loans; an empty text means success.
  // As loans.store is called nowhere else, the loop below runs even when no receipts are wanted.
  const auto storeLoans = [&loans] {
    QString refusal;
    if (loans.store(refusal)) return QString();
    return QStringLiteral("Cant't Save Loan payments..") + QStringLiteral("\r\n") + refusal;
  };
  // A retry reads and resolves nothing again: the same loans and receipts are offered until they
  // are stored or the user gives up. An attempt that failed may have stored a part, so anyStored
  // picks the wording.
  while (receiptImport.store(storeLoans) != ReceiptImport::Outcome::Stored) {
    const QString refusal = (receiptImport.anyStored() ? QStringLiteral("Not all was stored: ")
                                                       : QStringLiteral("Nothing was stored: ")) +
                            receiptImport.errorText();
    LogError(refusal, ScreenName, QStringLiteral("SaveReceipts"), false);
    const int answer = basekit::PromptService::current().box(
        {refusal + QStringLiteral("\r\nStore again..?"), QStringLiteral("Can't Save.."), basekit::Buttons::RetryCancel,
         basekit::BoxIcon::Warning, basekit::AnswerRetry});
    if (answer != basekit::AnswerRetry) return Outcome::Refused;
  }
  // Reached only after the loop has ended in Stored, so a refused import does not get this far.
  loans.afterCommit();

  // What is not stored is kept on disk before anything may leave the machine.
  QList<SetAsideLine> loansAside = loans.passedOverLines();
  // A loan that did not read has no fields to write out, so its bytes are set aside as hex, which
  // loses none of them.
  for (const auto& record : loans.unreadable())
    loansAside << SetAsideLine{
        (QStringLiteral("Unreadable Loan, its bytes: ") + QString::fromLatin1(record.bytes.toHex())).toUtf8(), record.reason};
  QList<SetAsideLine> receiptsAside = receiptImport.setAsideLines();
  // Unreadable receipts get a line built from what did read and the amounts as written, so they
  // can be corrected there.
  for (const Spoiled& spoiled : unreadableReceipts)
    receiptsAside << SetAsideLine{setAsideRecord(spoiled.receipt, spoiled.written), spoiled.record.reason};
  const QList<SetAsideLine> rejects = loansAside + receiptsAside;
  // With nothing to set aside the file is not touched and the error stays empty, so keptOnDisk_ is
  // also true when there was nothing to keep.
  const QString rejectsError = rejects.isEmpty() ? QString() : appendRejects(rejectsFile(), rejects);
  if (!rejectsError.isEmpty()) LogError(rejectsError, ScreenName, QStringLiteral("SaveReceipts"), false);
  const QString keptIn = rejectsError.isEmpty() ? QDir::toNativeSeparators(rejectsFile()) : QString();
  keptOnDisk_ = rejectsError.isEmpty();
  // Two loans and three receipts passed over, plus one unreadable record of each kind, make 7
  // records, 2 of them unreadable. The amount below is summed from those passed over; nothing is
  // added for the unreadable ones.
  notStored_.records = static_cast<int>(rejects.size());
  notStored_.unreadable = static_cast<int>(loans.unreadable().size() + unreadableReceipts.size());
  notStored_.amount = loans.passedOverAmount() + receiptImport.passedOverAmount();
  notStored_.keptIn = rejectsFile();

  if (payments) {
    ImportSection section;
    section.heading = QStringLiteral("Hand-held machine: loans");
    section.storedLines = loans.prepared();
    section.storedAmount = loans.preparedAmount();
    section.alreadyStored = loans.alreadyStored();
    for (const SetAsideLine& line : loansAside) section.setAside << QString::fromUtf8(line.record) + QStringLiteral(": ") + line.reason;
    section.setAsideWhere = keptIn;
    sections_.push_back(section);
  }
  if (receipts) {
    ImportSection section = receiptImport.section(
        QStringLiteral("Hand-held machine: receipts"), [&](int index) { return receiptImport.record(index).source; },
        keptIn);
    for (const Spoiled& spoiled : unreadableReceipts)
      section.setAside << QStringLiteral("Unreadable receipt, ") + spoiled.record.reason;
    // Worked out again because unreadable receipts were added after the section was built: with
    // none passed over and one unreadable, the list has only now stopped being empty.
    section.setAsideWhere = section.setAside.isEmpty() ? QString() : keptIn;
    sections_.push_back(section);
  }
  // With this error keptIn is empty and the sections name no file, so the reason is given once, as
  // a note on the last section.
  if (!rejectsError.isEmpty()) sections_.back().notes << QStringLiteral("What was not stored could not be set aside: ") + rejectsError;

  // The guard is needed because back() requires at least one receipt; the company is given the
  // date of the last one in the list.
  if (!receiptImport.receipts().empty()) gCompany->setlEntry(receiptImport.receipts().back()->RcptDate());
  QStringList done;
  if (payments) {
    // Parts that are zero are left out: 12 stored, 3 known before and 1 set aside read "12 Loans
    // Stored, 3 Already Stored, 1 Not Stored..", and 12 stored alone read "12 Loans Stored..".
    QString loansDone = QString::number(loans.prepared()) + QStringLiteral(" Loans Stored");
    if (loans.alreadyStored() != 0) loansDone += QStringLiteral(", %1 Already Stored").arg(loans.alreadyStored());
    if (!loansAside.isEmpty()) loansDone += QStringLiteral(", %1 Not Stored").arg(loansAside.size());
    done << loansDone + QStringLiteral("..");
  }
  if (receipts) done << receiptImport.summary();
  summary_ = done.join(QLatin1Char(' '));
  status_(QStringLiteral("Import Receipt Finished.."));
  return Outcome::Stored;
}

}  // namespace exchange
