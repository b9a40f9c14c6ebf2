#pragma once
// The receipts of the second hand-held model brought into the loan books: read whole from the
// machine, checked, looked up and asked about, then stored as one receipt per run of the same
// date and agent (the shared receipt import); the receipts not stored are kept in the machine's
// rejects file with their reasons. The caller erases the machine only when this answers that the
// import committed with every receipt stored or kept, and asks first about those kept.
#include <QString>
#include <functional>
#include "import_summary.h"
#include "not_stored.h"
#include "receipt_import.h"

class clsBatchReceipt;

namespace exchange {

struct BatchImportResult {
  bool committed = false;  // the import stored what it took
  int receiptsRead = 0;    // what the machine handed over
  // Committed with every receipt stored now or before, skipped as stored, or kept in the
  // machine's rejects file: the machine may be erased (asking about those kept).
  bool keptOnDisk = false;
  NotStored notStored;     // the receipts kept in the rejects file
  QString summary;         // the receipt import's summary after the commit
  std::vector<ImportSection> sections;  // what it did, for the closing word
};

// The bill number the receipt's line carries: BillPrefix and BillNumber written as a plain
// number when it is one ("R" and " 007" give "R7").
QString batchBillNo(const clsBatchReceipt& receipt);

// One machine receipt as the import takes it; a receipt carrying agent 0 is the screen's agent's.
IncomingReceipt incomingOf(const clsBatchReceipt& receipt, int screenAgentSno, int position);

// The checks on every machine receipt: amounts not negative, the agent one of the agents'
// ledgers. The dates pass the rules of a typed receipt.
std::vector<ReceiptCheck> batchReceiptChecks();

// The receipt import's rules for the machine's receipts: by loan key, questions above the
// balance, runs of date and agent, the checks above and the dates of a typed receipt (up to
// today). Throws when the date rules cannot be read.
ImportOptions batchReceiptOptions();

BatchImportResult ImportBatchReceipts(int screenAgentSno,
                                      const std::function<void(const QString&)>& status);

}  // namespace exchange
