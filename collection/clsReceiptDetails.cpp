/*
 * Builds a receipt line from separate values and passes it to the collection's append together
 * with its key.
 */
#include "clsReceiptDetails.h"

std::shared_ptr<clsReceiptDetail> clsReceiptDetails::Add(int DetSno,
                                                         std::shared_ptr<clsLoanLedger> LoanLedger,
                                                         const QString& RefNo, core::Money Amount,
                                                         core::Money Default, core::Money Less,
                                                         const QString& sKey) {
  auto line = std::make_shared<clsReceiptDetail>();
  line->setDetSno(DetSno);
  // The loan itself stays shared with the caller. A null pointer is accepted, as LoanLedger fills
  // it in on first read.
  line->setLoanLedger(std::move(LoanLedger));
  line->setRefNo(RefNo);
  line->setAmount(Amount);
  line->setDefault(Default);
  line->setLess(Less);
  return append(line, sKey);
}
