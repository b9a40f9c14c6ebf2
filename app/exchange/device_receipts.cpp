#include "device_receipts.h"
#include <QRegularExpression>
#include "Recordset.h"
#include "basekit_error.h"
#include "clsLedger.h"
#include "clsReceipt.h"
#include "colReceipts.h"
#include "globals.h"

namespace exchange {

namespace {
constexpr int AgentsGroup = 30;
constexpr int RefNoLength = 20;  // a receipt line's reference column

// A day file line across runs: its receipt number and collection date, and every field it
// carried. The file's name is left out: a line the device hands over again in another day's
// file is still the same collection.
ImportKey lineKey(const agentsync::clsReceipt& receipt, core::DayNumber date) {
  const auto money = [](core::Money value) { return value.toShortText(); };
  return {QStringLiteral("USB"), QString(), receipt.ReceiptNumber(), date,
          importDigest({receipt.AccountType(), receipt.ReceiptNumber(), receipt.AccountNumber(),
                        money(receipt.CollectedAmount()), money(receipt.PenaltyAmt()), money(receipt.DocumentCharge()),
                        money(receipt.PSAmt()), money(receipt.EntranceFee()),
                        receipt.CollectionDate().toString(Qt::ISODate), receipt.CollectionTime().toString(Qt::ISODate),
                        QString::number(receipt.Status()), QString::number(receipt.ModeOfPay()), receipt.ChequeNumber(),
                        receipt.ChequeDate(), receipt.BankName(), receipt.RemarkValue(), receipt.AgentCode()})};
}

// The agent's ledger number, 0 when the code is not a whole number.
int agentNumber(const QString& code) {
  static const QRegularExpression whole(QStringLiteral("^[0-9]{1,9}$"));
  return whole.match(code.trimmed()).hasMatch() ? code.trimmed().toInt() : 0;
}
}  // namespace

std::vector<IncomingReceipt> deviceReceipts(const agentsync::colReceipts& receipts, const QString& dayFile,
                                            const std::vector<int>& lineNumbers) {
  std::vector<IncomingReceipt> records;
  records.reserve(static_cast<size_t>(receipts.Count()));
  size_t position = 0;
  for (const auto& receipt : receipts) {
    const int line = position < lineNumbers.size() ? lineNumbers[position] : static_cast<int>(position) + 1;
    ++position;
    IncomingReceipt r;
    r.loanKey = receipt->AccountNumber().trimmed();
    r.amount = receipt->CollectedAmount();
    r.penalty = receipt->PenaltyAmt();
    r.date = core::toDayNumber(receipt->CollectionDate().date());
    r.agentSno = agentNumber(receipt->AgentCode());
    // The line's reference keeps the first 20 characters, as the store does with a longer one;
    // the bill text and the log keep the whole number.
    r.refNo = receipt->ReceiptNumber().left(RefNoLength);
    r.billText = QStringLiteral("Bill No: ") + receipt->ReceiptNumber();
    r.source = QStringLiteral("Line %1 of %2").arg(line).arg(dayFile);
    r.logNote = QStringLiteral("Agent Code ") + receipt->AgentCode();
    r.key = lineKey(*receipt, r.date);
    records.push_back(std::move(r));
  }
  return records;
}

std::vector<ReceiptCheck> deviceReceiptChecks(const QSet<int>& agents) {
  return {
      [](const IncomingReceipt& r) {
        return r.amount < core::Money() || r.penalty < core::Money() ? QStringLiteral("Invalid Amount..") : QString();
      },
      [agents](const IncomingReceipt& r) {
        return agents.contains(r.agentSno) ? QString() : QStringLiteral("Invalid Agent Code..");
      },
  };
}

QSet<int> agentLedgers() {
  clsLedger ledger;
  auto rows = ledger.PickList(gCnnStr, AgentsGroup, 0, 0, false, true);
  if (!rows) throw basekit::Error(ledger.ErrorText());
  QSet<int> agents;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) agents.insert(rows->Fields(QStringLiteral("Led_Sno")).toInt());
  return agents;
}

ImportOptions deviceImportOptions(const QString& screenName, std::vector<ReceiptCheck> checks,
                                  const EntryDateLimits& dateRules) {
  ImportOptions options;
  options.lookUpBy = collection::LookUpBy::Serial;
  options.rule = ImportRule::CapAtBalance;
  options.grouping = Grouping::ByDate;
  options.dateRules = dateRules;
  options.checks = std::move(checks);
  options.logObject = screenName;
  return options;
}

}  // namespace exchange
