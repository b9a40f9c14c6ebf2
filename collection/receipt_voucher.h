#pragma once
// The voucher of a collection receipt, built through the engine's voucher objects: a credit to
// each line's party ledger (lines with an amount), the summed default charges, add/less and the
// excess each on its own ledger and side (when not 0), and always last the debit of the total
// to the receiving ledger. Every line carries one bill of its own amounts, dated the receipt.
#include <memory>
#include "clsVoucher.h"

class clsLoanReceipt;

namespace collection {

std::unique_ptr<clsVoucher> buildReceiptVoucher(clsLoanReceipt& receipt);

}  // namespace collection
