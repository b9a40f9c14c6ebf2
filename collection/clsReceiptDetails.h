#pragma once
// The lines of a receipt in the order added, each optionally under a text key (letter case
// ignored). A position or key that is not held, or a key added twice, throws.
#include <memory>
#include <QString>
#include "Money.h"
#include "clsReceiptDetail.h"
#include "record_collection.h"

class clsReceiptDetails : public basekit::RecordCollection<clsReceiptDetail> {
public:
  clsReceiptDetails() : RecordCollection("receipt line") {}
  std::shared_ptr<clsReceiptDetail> Add(int DetSno, std::shared_ptr<clsLoanLedger> LoanLedger,
                                        const QString& RefNo, core::Money Amount,
                                        core::Money Default, core::Money Less,
                                        const QString& sKey = QString());
};
