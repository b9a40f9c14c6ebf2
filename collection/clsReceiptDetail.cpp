/*
 * Supplies a receipt line's loan, storing a created one for later reads.
 */
#include "clsReceiptDetail.h"

#include "clsLoanLedger.h"

std::shared_ptr<clsLoanLedger> clsReceiptDetail::LoanLedger() {
  if (!loanLedger_) loanLedger_ = std::make_shared<clsLoanLedger>();
  return loanLedger_;
}
