#pragma once
// The voucher lines of a loan, built through the engine's voucher objects. A new loan debits
// the party with principal plus interest and credits interest, document charge and the paying
// ledger (each line only when its amount is not 0); an opening loan debits the party with the
// balance taken over. Every line carries one bill of its own amounts.
#include <memory>
#include "clsVoucher.h"

class clsLoanLedger;

namespace collection {

// Null for an entry type that has no voucher (neither new nor opening).
std::unique_ptr<clsVoucher> buildLoanPaymentVoucher(clsLoanLedger& loan);

}  // namespace collection
