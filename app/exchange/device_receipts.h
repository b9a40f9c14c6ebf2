#pragma once
// The USB device's day file as the receipt import takes it: one record per receipt, named by its
// line in the file, the checks every device receipt passes, and the import's options.
#include <vector>
#include <QSet>
#include "receipt_import.h"

namespace agentsync {
class colReceipts;
}

namespace exchange {

// The receipts read from the day file named `dayFile`, in file order; receipt k came from line
// lineNumbers[k] (from line k + 1 when none are given).
std::vector<IncomingReceipt> deviceReceipts(const agentsync::colReceipts& receipts, const QString& dayFile,
                                            const std::vector<int>& lineNumbers = {});

// A negative collected or penalty amount ("Invalid Amount.."), an agent code that is not a whole
// number or names none of `agents` ("Invalid Agent Code..").
std::vector<ReceiptCheck> deviceReceiptChecks(const QSet<int>& agents);

// The agents' ledgers (group 30) of the open company; throws basekit::Error when the list fails.
QSet<int> agentLedgers();

// Serials, the cap at the balance, one receipt per date, the dates under `dateRules`; logged
// under `screenName`.
ImportOptions deviceImportOptions(const QString& screenName, std::vector<ReceiptCheck> checks,
                                  const EntryDateLimits& dateRules);

}  // namespace exchange
