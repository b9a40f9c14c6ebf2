#pragma once
// The books keep money to the paisa: an amount with a third or fourth decimal is none of theirs.
#include "Money.h"

namespace core {

constexpr bool isWholeCents(Money amount) { return amount.raw() % (Money::Scale / 100) == 0; }

// An amount as it is kept: two decimals, or all it has when an older version stored more (a
// balance of 7274.875 is not shown as 7274.88, which no payment could then match).
inline QString keptText(Money amount) { return isWholeCents(amount) ? amount.toText2() : amount.toShortText(); }

}  // namespace core
