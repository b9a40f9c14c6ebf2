#pragma once
// The amount and balance texts of the account books and outstanding screens, in one place.
// A balance is credit positive: below 0 it reads "<amount> Dr", above 0 "<amount> Cr", and 0
// gives an empty text.
#include <QString>
#include "DayNumber.h"
#include "Money.h"

namespace accountreports {

// How a screen writes an amount: through the company's amount mask, or the fixed "0.00" of the
// outstanding screens (two decimals, no grouping).
struct AmountLook {
  bool fixed = false;
  QString mask;  // the amount mask when not fixed
};

AmountLook maskLook(const QString& mask);
AmountLook fixedLook();

QString amountText(core::Money amount, const AmountLook& look);
// The absolute amount with " Dr" below 0 and " Cr" above 0; empty at 0.
QString balanceText(core::Money balance, const AmountLook& look);
// An amount as the mask shows it, read back as a number: two decimals, halves away from zero.
core::Money shownAmount(core::Money amount);
// A period total under a summary's column: the absolute total, "0" when some row moved but the
// total is 0, and empty when no row moved.
QString summaryTotalText(core::Money total, bool anyMovement, const AmountLook& look);

QString dayText(core::DayNumber day);

}  // namespace accountreports
