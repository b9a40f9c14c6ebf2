/*
 * Both overloads format the absolute amount and hand it with the signed original to withWord,
 * which picks the word by sign and drops the digits for zero.
 */
#include "acc_amount_text.h"
#include "clsUtility.h"

namespace {

QString withWord(core::Money amount, const QString& digits) {
  if (amount.isZero()) return QString();
  return digits + (amount.isNegative() ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

}  // namespace

QString drCrText(core::Money amount) { return withWord(amount, amount.abs().toText2()); }

QString drCrText(core::Money amount, const QString& mask) {
  return withWord(amount, clsUtility::FormatAmount(amount.abs(), mask));
}
