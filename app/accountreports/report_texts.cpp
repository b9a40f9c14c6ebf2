/*
 * Writes amounts, balances and days as report text; the AmountLook a caller passes picks two fixed
 * decimals or the company's mask.
 */
#include "report_texts.h"
#include "clsUtility.h"

namespace accountreports {

AmountLook maskLook(const QString& mask) { return {false, mask}; }

AmountLook fixedLook() { return {true, {}}; }

QString amountText(core::Money amount, const AmountLook& look) {
  return look.fixed ? amount.toText2() : clsUtility::FormatAmount(amount, look.mask);
}

// The sign moves into the suffix: -1250.5 in the fixed look reads "1250.50 Dr".
QString balanceText(core::Money balance, const AmountLook& look) {
  if (balance.isZero()) return {};
  return amountText(balance.abs(), look) + (balance.isNegative() ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

core::Money shownAmount(core::Money amount) { return amount.roundHalfAway(2); }

QString summaryTotalText(core::Money total, bool anyMovement, const AmountLook& look) {
  if (!anyMovement) return {};
  // A zero total skips the look, so it reads "0" under either one.
  if (total.isZero()) return QStringLiteral("0");
  return amountText(total.abs(), look);
}

QString dayText(core::DayNumber day) { return clsUtility::DateToText(day, 0); }

}  // namespace accountreports
