#pragma once
// The USB device's day file as the receipt import takes it: one record per receipt (line n of
// the file is receipt n), the checks every device receipt passes, and the import's options.
#include <vector>
#include <QSet>
#include "receipt_import.h"

namespace agentsync {
class colReceipts;
}

namespace exchange {

// The receipts read from the day file named `dayFile`, in file order.
std::vector<IncomingReceipt> deviceReceipts(const agentsync::colReceipts& receipts, const QString& dayFile);

// A negative collected or penalty amount ("Invalid Amount.."), a date outside from..to ("Date out
// of Period.."), an agent code that is not a whole number or names none of `agents` ("Invalid
// Agent Code..").
std::vector<ReceiptCheck> deviceReceiptChecks(const QSet<int>& agents, core::DayNumber from, core::DayNumber to);

// The agents' ledgers (group 30) of the open company; throws basekit::Error when the list fails.
QSet<int> agentLedgers();

// Serials, the cap at the balance, one receipt; logged under `screenName`.
ImportOptions deviceImportOptions(const QString& screenName, std::vector<ReceiptCheck> checks);

}  // namespace exchange
