/*
 * Turns days, flags, amounts and free text into the exact texts the import files carry.
 */
#include "tally_values.h"

namespace bookbridge {

QString dateText(core::DayNumber day) { return core::toDate(day).toString(QStringLiteral("yyyyMMdd")); }

QString flagText(bool on) { return on ? QStringLiteral("Yes") : QStringLiteral("No"); }

QString amountText(core::Money amount) {
  // Zeros go one at a time while more than two decimals remain: "500.0000" ends as "500.00", and
  // "-10.1250" stops at "-10.125".
  QString text = amount.toText4();
  while (text.endsWith(u'0') && text.size() - text.indexOf(u'.') > 3) text.chop(1);
  return text;
}

QString xmlSafe(const QString& text) {
  QString safe;
  safe.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A proper pair is kept whole; a lone surrogate falls through to the range test, which leaves
    // out D800 to DFFF.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      safe += c;
      safe += text.at(++i);
      continue;
    }
    const char16_t u = c.unicode();
    const bool allowed = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD);
    if (allowed) safe += c;
  }
  return safe;
}

}  // namespace bookbridge
