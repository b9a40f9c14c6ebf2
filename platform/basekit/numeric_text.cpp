/*
 * Cuts the leading number out of a text with one pattern and rewrites it with digits on both sides
 * of the point, so amounts and plain values agree on where the number ends.
 */
#include "numeric_text.h"
#include <QRegularExpression>

namespace basekit {
namespace {

// The number at the start of the text as sign, whole digits and decimals; "" when none.
QString leadingNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?)([0-9]*)(?:\.([0-9]*))?)"));
  const QRegularExpressionMatch match = number.match(text);
  const QString whole = match.captured(2);
  const QString decimals = match.captured(3);
  // Every part of the pattern is optional, so missing digits are the sign of no number: "-" gives
  // an empty text, "-.5" becomes "-0.5" and "12." becomes "12.0".
  if (whole.isEmpty() && decimals.isEmpty()) return {};
  return match.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole) + u'.' +
         (decimals.isEmpty() ? QStringLiteral("0") : decimals);
}

}  // namespace

core::Money numericMoney(const QString& text) {
  const QString number = leadingNumber(text);
  if (number.isEmpty()) return {};
  const auto money = core::Money::parseNumeric(number);
  if (!money) throw core::MoneyOverflow("Number too large for an amount: " + number.toStdString());
  return *money;
}

double numericValue(const QString& text) {
  const QString number = leadingNumber(text);
  return number.isEmpty() ? 0.0 : number.toDouble();
}

}  // namespace basekit
