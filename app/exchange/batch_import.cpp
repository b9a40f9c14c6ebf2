/*
 * Reads all receipts from a hand-held machine, turns each into the shared import's form and stores
 * them through ReceiptImport. ImportBatchReceipts drives the sequence: read, build the options,
 * add, resolve, store, then append what was not stored to the rejects file. A stop before the
 * store returns a result with committed still false. The caller needs both committed and
 * keptOnDisk to know that every receipt is accounted for.
 */
#include "batch_import.h"
#include <QDate>
#include <QDir>
#include <QSet>
#include "Recordset.h"
#include "clsBatchDevice.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "clsUtility.h"
#include "globals.h"
#include "entry_date_check.h"
#include "helpers.h"
#include "rejects_file.h"

namespace exchange {

namespace {

const QString kScreen = QStringLiteral("frmLoanImpExpMachine1");
constexpr int AgentKind = 30;

// If the pick list cannot be read the set is empty, and the agent check then refuses every
// receipt.
QSet<int> agentLedgers() {
  QSet<int> agents;
  const auto rows = clsLedger().PickList(gCnnStr, AgentKind, 0, 0, false, true);
  if (!rows) return agents;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
    agents.insert(rows->Fields(QStringLiteral("Led_Sno")).toInt());
  return agents;
}

}  // namespace

// Text that is not a number is kept, trimmed: prefix "R" with " A12 " gives "RA12".
QString batchBillNo(const clsBatchReceipt& receipt) {
  const std::optional<core::Money> number = core::Money::parse(receipt.BillNumber);
  return receipt.BillPrefix + (number ? number->toShortText() : receipt.BillNumber.trimmed());
}

IncomingReceipt incomingOf(const clsBatchReceipt& receipt, int screenAgentSno, int position) {
  IncomingReceipt in;
  in.loanKey = receipt.LoanKey;
  // The full amount includes the reduction, which is carried separately with its sign turned.
  // Collected 90 with 10 less gives amount 100, less -10 and shownAmount 90.
  in.amount = receipt.CollectedAmount + receipt.LessAmount;
  in.penalty = receipt.DefaultAmount;
  in.less = -receipt.LessAmount;
  in.shownAmount = receipt.CollectedAmount;
  in.date = core::toDayNumber(receipt.ReceiptTime.date());
  in.agentSno = receipt.AgentNumber != 0 ? receipt.AgentNumber : screenAgentSno;
  in.refNo = batchBillNo(receipt);
  in.billText = QStringLiteral("Bill No: ") + in.refNo;
  in.source = QStringLiteral("Machine receipt %1").arg(position);
  // Across runs: the bill number and the date, and every field of the machine's receipt.
  const auto money = [](core::Money value) { return value.toShortText(); };
  // The key uses the bill number as read, not the tidied refNo, and leaves out the position and
  // the screen's agent. The same receipt read again in another place or under another agent thus
  // gets the same key. Changing the digest's fields or their order would stop receipts from
  // matching those stored earlier.
  in.key = {QStringLiteral("HandHeld2"), QString(), receipt.BillPrefix + receipt.BillNumber, in.date,
            importDigest({receipt.BillPrefix, receipt.BillNumber, receipt.ExtraText1,
                          QString::number(receipt.AgentNumber), QString::number(receipt.ExtraNumber2),
                          receipt.ReceiptTime.toString(Qt::ISODate), receipt.ExtraText2, money(receipt.ExtraValue1),
                          money(receipt.ExtraValue2), money(receipt.CollectedAmount), money(receipt.DefaultAmount),
                          money(receipt.LessAmount), money(receipt.ExtraValue3), money(receipt.ExtraValue4),
                          QString::number(receipt.ExtraNumber1), receipt.LoanKey})};
  return in;
}

std::vector<ReceiptCheck> batchReceiptChecks() {
  const QSet<int> agents = agentLedgers();
  return {
      [](const IncomingReceipt& r) {
        // less holds the machine's figure with its sign turned, so a value above zero means the
        // machine sent a negative one: -5 arrives as 5 and is refused. Zero amounts pass.
        const bool negative = r.shownAmount.value_or(r.amount).isNegative() ||
                              r.penalty.isNegative() || r.less > core::Money();
        return negative ? QStringLiteral("Invalid Amount..") : QString();
      },
      [agents](const IncomingReceipt& r) {
        return agents.contains(r.agentSno) ? QString() : QStringLiteral("Invalid Agent No..");
      },
  };
}

ImportOptions batchReceiptOptions() {
  ImportOptions options;
  options.lookUpBy = collection::LookUpBy::LoanKey;
  options.rule = ImportRule::AskAboveBalance;
  options.grouping = Grouping::RunsOfDateAndAgent;
  options.checks = batchReceiptChecks();
  options.dateRules = currentEntryDateLimits();
  // Replaces the upper limit from the typed-entry rules with today, so a machine receipt dated
  // tomorrow is out of range.
  options.dateRules->notAfter = core::toDayNumber(QDate::currentDate());
  options.logObject = kScreen;
  return options;
}

BatchImportResult ImportBatchReceipts(int screenAgentSno,
                                      const std::function<void(const QString&)>& status) {
  BatchImportResult result;
  status(QStringLiteral("Importing Receipts.."));
  clsBatchReceipts receipts;
  bool ok = false;
  clsBatchDevice device;
  device.ReadReceipts(receipts, ok);
  if (!ok) {
    clsUtility::ShowMessage(device.StatusText(), 1, true, QString());
    return result;
  }
  result.receiptsRead = receipts.Count();

  ImportOptions options;
  try {
    // Building the options reads the agents and the date limits and may throw; the import then
    // ends before any receipt is added.
    options = batchReceiptOptions();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), kScreen, QStringLiteral("ImportReceipts"), true);
    return result;
  }
  const QString rejectsFile = machineRejectsFile(QStringLiteral("HandHeld2_Data"));
  options.setAsideIn = rejectsFile;
  ReceiptImport import(options);
  int position = 0;
  try {
    // The position is raised before the receipt is converted, so when the sum of its amounts
    // overflows, the message below names that very receipt. One overflow ends the whole import
    // with nothing stored.
    for (const auto& receipt : receipts)
      import.add(incomingOf(*receipt, screenAgentSno, ++position));
  } catch (const core::MoneyOverflow&) {
    clsUtility::ShowMessage(QStringLiteral("Machine receipt %1: Invalid Amount..").arg(position), 1,
                            true, QString());
    return result;
  }

  // Ready is the one outcome that goes on to the store. Cancelled and Abandoned end with a status,
  // anything else with a logged error.
  switch (import.resolve()) {
    case ReceiptImport::Outcome::Ready:
      break;
    case ReceiptImport::Outcome::Cancelled:
      status(QStringLiteral("Import Cancelled.."));
      return result;
    case ReceiptImport::Outcome::Abandoned:
      status(QStringLiteral("Import Abandoned.."));
      return result;
    default:
      LogError(import.errorText(), kScreen, QStringLiteral("ImportReceipts"), true);
      return result;
  }
  if (!import.receipts().empty())
    status(QStringLiteral("Saving Receipt..") + QString::number(import.receipts().size()));
  // Called even when there are no receipts to save, so a batch made up wholly of set-aside
  // receipts still reaches the commit and the rejects file.
  if (import.store() != ReceiptImport::Outcome::Stored) {
    LogError(QStringLiteral("Can't Save the Receipt..     ") + import.errorText(), QString(),
             QString(), true);
    return result;
  }
  result.committed = true;
  // What is not stored is kept on disk before anything may leave the machine.
  const QList<SetAsideLine> rejects = import.setAsideLines();
  // With no rejects there is nothing to write and the error stays empty, so keptOnDisk becomes
  // true. If the append fails, committed stays true but keptOnDisk is false, and the machine must
  // then not be erased.
  const QString rejectsError = rejects.isEmpty() ? QString() : appendRejects(rejectsFile, rejects);
  if (!rejectsError.isEmpty()) LogError(rejectsError, kScreen, QStringLiteral("ImportReceipts"), false);
  result.keptOnDisk = rejectsError.isEmpty();
  result.notStored = {static_cast<int>(rejects.size()), 0, import.passedOverAmount(), rejectsFile};
  result.summary = import.summary();
  // The section names the rejects file only when the append gave no error; otherwise the note
  // below carries the reason.
  result.sections.push_back(import.section(
      QStringLiteral("Hand-held machine: receipts"), [&import](int index) { return import.record(index).source; },
      rejectsError.isEmpty() ? QDir::toNativeSeparators(rejectsFile) : QString()));
  if (!rejectsError.isEmpty())
    result.sections.back().notes << QStringLiteral("What was not stored could not be set aside: ") + rejectsError;
  status(QStringLiteral("Import Receipt Finished.. ") + result.summary);
  return result;
}

}  // namespace exchange
