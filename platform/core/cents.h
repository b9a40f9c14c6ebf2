#pragma once
// The books keep money to the paisa: an amount with a third or fourth decimal is none of theirs.
#include "Money.h"

namespace core {

constexpr bool isWholeCents(Money amount) { return amount.raw() % (Money::Scale / 100) == 0; }

}  // namespace core
