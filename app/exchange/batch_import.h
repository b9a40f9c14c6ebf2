#pragma once
// The receipts of the second hand-held model brought into the loan books: read whole from the
// machine, checked, looked up and asked about, then stored in one transaction as one receipt
// per run of the same date and agent (the shared receipt import). The caller erases the
// machine only when this answers that the import committed with receipts in it.
#include <QString>
#include <functional>
#include "receipt_import.h"

class clsBatchReceipt;

namespace exchange {

struct BatchImportResult {
  bool committed = false;  // the import stored what it took, in one transaction
  int receiptsRead = 0;    // what the machine handed over
  bool allStored = false;  // committed with every receipt stored now or before: none ignored or refused
  QString summary;         // the receipt import's summary after the commit
};

// The bill number the receipt's line carries: BillPrefix and BillNumber written as a plain
// number when it is one ("R" and " 007" give "R7").
QString batchBillNo(const clsBatchReceipt& receipt);

// One machine receipt as the import takes it; a receipt carrying agent 0 is the screen's agent's.
IncomingReceipt incomingOf(const clsBatchReceipt& receipt, int screenAgentSno, int position);

// The checks on every machine receipt: amounts not negative, the date inside the company's
// working period, the agent one of the agents' ledgers.
std::vector<ReceiptCheck> batchReceiptChecks();

BatchImportResult ImportBatchReceipts(int screenAgentSno,
                                      const std::function<void(const QString&)>& status);

}  // namespace exchange
