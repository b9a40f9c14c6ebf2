#pragma once
// The numeric value of a typed text: the number the text begins with (leading blanks skipped,
// an optional sign, "." as the decimal point), 0 when it begins with none; what follows the
// number is ignored, so "12.5 kg" reads 12.5 and "abc" reads 0.
#include <QString>
#include "Money.h"

namespace basekit {

// Exact: the digits are read as they stand, decimals beyond the fourth rounded half to even.
// Throws core::MoneyOverflow when the number is beyond what money holds.
core::Money numericMoney(const QString& text);

// A plain number, for rates, periods and counts.
double numericValue(const QString& text);

}  // namespace basekit
