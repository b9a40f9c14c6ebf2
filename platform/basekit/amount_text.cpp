// clsUtility's amount texts: masks with digit grouping, and amounts in words.
#include <cstdint>
#include <QStringList>
#include "clsUtility.h"

namespace {

struct MaskShape {
  int decimals = 0;
  int firstGroup = 0;   // digits in the rightmost group; 0 = no grouping
  int repeatGroup = 0;  // digits in every group to its left
};

// Only the positions of the point and the commas count, not the characters between them.
// "#,##,##0.00" gives 2 decimals, a first group of 3 and a repeat group of 2.
MaskShape readMask(const QString& mask) {
  MaskShape shape;
  const int point = mask.indexOf(QLatin1Char('.'));
  const QString integerPart = point >= 0 ? mask.left(point) : mask;
  if (point >= 0) shape.decimals = mask.size() - point - 1;
  const QStringList segments = integerPart.split(QLatin1Char(','));
  if (segments.size() >= 2) {
    shape.firstGroup = segments.last().size();
    shape.repeatGroup = segments.size() >= 3 ? segments.at(segments.size() - 2).size() : 0;
    // A mask with one comma, such as "#,##0", repeats its only group. A repeat group of 0 would
    // also keep the loop in grouped from ending.
    if (shape.repeatGroup <= 0) shape.repeatGroup = shape.firstGroup;
  }
  return shape;
}

// Cuts groups from the right: 1234567 with groups 3 and 2 loses 567, then 34, and leaves 12,
// giving 12,34,567.
QString grouped(const QString& digits, const MaskShape& shape) {
  if (shape.firstGroup <= 0) return digits;
  QString result;
  int end = digits.size();
  int group = shape.firstGroup;
  // Strictly greater, so that digits which exactly fill a group get no comma in front.
  while (end > group) {
    result.prepend(QLatin1Char(',') + digits.mid(end - group, group));
    end -= group;
    group = shape.repeatGroup;
  }
  return digits.left(end) + result;
}

const char* const Ones[] = {"",        "One",     "Two",       "Three",    "Four",
                            "Five",    "Six",     "Seven",     "Eight",    "Nine",
                            "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                            "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
const char* const Tens[] = {"",      "",      "Twenty",  "Thirty", "Forty",
                            "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// 1 to 999; empty for 0.
QStringList hundredsInWords(std::uint64_t n) {
  QStringList words;
  if (n >= 100) words << QLatin1String(Ones[n / 100]) << QStringLiteral("Hundred");
  n %= 100;
  if (n >= 20) {
    words << QLatin1String(Tens[n / 10]);
    if (n % 10) words << QLatin1String(Ones[n % 10]);
  } else if (n > 0) {
    words << QLatin1String(Ones[n]);
  }
  return words;
}

struct Scale {
  std::uint64_t size;
  const char* name;
};

// Crore and lakh (style 0), or million and billion (style 1); larger counts of the top
// scale are read in words again ("One Hundred Crore").
QStringList numberInWords(std::uint64_t n, int style) {
  static const Scale Indian[] = {{10000000, "Crore"}, {100000, "Lakh"}, {1000, "Thousand"}};
  static const Scale Western[] = {{1000000000, "Billion"}, {1000000, "Million"}, {1000, "Thousand"}};
  // Any style other than 1 falls back to crore and lakh.
  const Scale* scales = style == 1 ? Western : Indian;
  QStringList words;
  const std::uint64_t top = scales[0].size;
  // 123456789 in style 0 gives Twelve Crore here and leaves 3456789, which becomes Thirty Four
  // Lakh, Fifty Six Thousand, Seven Hundred Eighty Nine. The recursion ends because each level
  // divides by the top scale.
  if (n >= top) {
    words << numberInWords(n / top, style) << QLatin1String(scales[0].name);
    n %= top;
  }
  // With the top scale taken off, each quotient here is at most 999, as is the final remainder,
  // which keeps hundredsInWords inside its tables.
  for (int i = 1; i < 3; ++i) {
    if (n >= scales[i].size) {
      words << hundredsInWords(n / scales[i].size) << QLatin1String(scales[i].name);
      n %= scales[i].size;
    }
  }
  words << hundredsInWords(n);
  return words;
}

}  // namespace

QString clsUtility::FormatAmount(core::Money amount, const QString& mask) {
  const MaskShape shape = readMask(mask);
  // Money carries four decimals; a mask that asks for more gets zeros appended below.
  const int places = std::min(shape.decimals, 4);
  // Rounded before the sign is looked at, so -0.004 under a two-decimal mask prints as 0.00
  // without a minus.
  const core::Money rounded = amount.roundHalfAway(places);
  // Negated in unsigned arithmetic because the most negative raw value has no positive signed
  // counterpart.
  const std::uint64_t raw = rounded.isNegative() ? 0 - static_cast<std::uint64_t>(rounded.raw())
                                                 : static_cast<std::uint64_t>(rounded.raw());
  const std::uint64_t scale = core::Money::Scale;
  QString text = grouped(QString::number(raw / scale), shape);
  if (shape.decimals > 0) {
    // Padded to four digits before cutting: 1234567.05 leaves a remainder of 500, which becomes
    // 0500 and then 05. Without the padding it would read as .50.
    const QString fraction = QStringLiteral("%1").arg(raw % scale, 4, 10, QLatin1Char('0'));
    text += QLatin1Char('.') + fraction.left(places) + QString(shape.decimals - places, u'0');
  }
  return rounded.isNegative() ? QLatin1Char('-') + text : text;
}

QString clsUtility::AmountInWords(core::Money amount, int style) {
  const core::Money rounded = amount.roundHalfAway(2);
  const std::uint64_t raw = rounded.isNegative() ? 0 - static_cast<std::uint64_t>(rounded.raw())
                                                 : static_cast<std::uint64_t>(rounded.raw());
  const std::uint64_t units = raw / core::Money::Scale;
  // Brings the four-decimal remainder down to two: 150.50 leaves 5000, so 50 paise, and reads "One
  // Hundred Fifty and Fifty Paise Only".
  const std::uint64_t paise = raw % core::Money::Scale / 100;
  QStringList words;
  if (rounded.isNegative()) words << QStringLiteral("Minus");
  // numberInWords returns no words for 0, so zero has to be named here.
  if (units == 0 && paise == 0) words << QStringLiteral("Zero");
  words << numberInWords(units, style);
  if (paise > 0) {
    if (units > 0) words << QStringLiteral("and");
    words << hundredsInWords(paise) << QStringLiteral("Paise");
  }
  words << QStringLiteral("Only");
  return words.join(QLatin1Char(' '));
}
