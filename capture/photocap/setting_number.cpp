/*
 * Turns setting texts into numbers and colours. settingNumber trims the text and hands it to the
 * hexadecimal or the decimal reader; both stop at the first character that does not belong to the
 * number. An empty result means overflow only, while text without digits is 0.
 * backColourFromSetting builds on this and replaces unusable values with its default.
 */
#include "setting_number.h"
#include <cmath>
#include <limits>
#include "color_value.h"

namespace photocap {
namespace {
constexpr int MaxHexDigits = 8;
constexpr quint32 DefaultBackColour = 0x404040;
constexpr quint32 SystemColourFlag = 0x80000000u;

std::optional<qint32> hexNumber(QStringView digits) {
  quint64 value = 0;
  int count = 0;
  for (const QChar c : digits) {
    const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
    if (digit < 0) break;
    // Leading zeros count as digits too, so a ninth digit is an overflow whatever its value.
    if (++count > MaxHexDigits) return std::nullopt;
    value = value * 16 + quint64(digit);
  }
  // The bits are kept and the sign follows from them: "&HFFFFFFFF" gives -1, and "&H" alone gives
  // 0.
  return qint32(quint32(value));
}

std::optional<qint32> decimalNumber(QStringView text) {
  qsizetype end = 0;
  if (end < text.size() && (text[end] == u'+' || text[end] == u'-')) ++end;
  const qsizetype digitsStart = end;
  while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128) ++end;
  if (end < text.size() && text[end] == u'.') {
    ++end;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128) ++end;
  }
  // A lone sign or a lone point, with or without a sign, holds no digits.
  if (end == digitsStart || (end == digitsStart + 1 && text[digitsStart] == u'.')) return 0;
  bool ok = false;
  const double value = text.left(end).toDouble(&ok);
  if (!ok) return 0;
  const double rounded = std::nearbyint(value);  // the default rounding mode: half to even
  // Checked after rounding: 2147483647.4 still fits, 2147483647.5 does not.
  if (rounded < double(std::numeric_limits<qint32>::min()) ||
      rounded > double(std::numeric_limits<qint32>::max()))
    return std::nullopt;
  return qint32(rounded);
}
}  // namespace

std::optional<qint32> settingNumber(const QString& text) {
  const QStringView trimmed = QStringView(text).trimmed();
  if (trimmed.startsWith(u"&H", Qt::CaseInsensitive)) return hexNumber(trimmed.mid(2));
  return decimalNumber(trimmed);
}

QColor backColourFromSetting(const QString& text) {
  const std::optional<qint32> number = settingNumber(text);
  quint32 value = DefaultBackColour;
  if (number) {
    const quint32 candidate = quint32(*number);
    // Decimal text works too: -2147483633 is 0x8000000F and passes as a system colour, while -1 is
    // 0xFFFFFFFF and falls back to the default.
    if (candidate <= 0xFFFFFFu || (candidate & 0xFFFFFF00u) == SystemColourFlag) value = candidate;
  }
  return basekit::colorFromValue(value);
}

}  // namespace photocap
