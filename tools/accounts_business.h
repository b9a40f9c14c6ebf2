#pragma once
// The accounts side of a generated book, after its loan business: a bank ledger with deposits
// and withdrawals (most cleared later), monthly expenses paid from cash and bank, and suppliers
// and customers kept bill by bill with New Ref bills and Agst Ref settlements, all through
// clsVoucher in the main branch. It draws from a stream of its own, so the loan side of a seed
// stays the same book.
#include <QString>
#include "book_generator.h"

namespace devtools {

// The number of vouchers posted. Throws BookError with the engine's text when one is refused.
int addAccountsBusiness(const QString& cnn, const GeneratorOptions& options);

}  // namespace devtools
