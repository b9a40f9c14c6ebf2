/*
 * Turns typed or pasted text into a real date, a plain whole number or an amount with two places.
 * Numbers stay strings of digits throughout, so a long one neither overflows nor picks up binary
 * rounding. Both number completions go through splitNumber and drop the minus from a zero result;
 * an empty optional means the text could not be read.
 */
#include "entry_text.h"

#include <QRegularExpression>
#include "two_digit_year.h"

namespace vorn {
namespace {

int fullYear(int year, int digits) { return digits == 4 ? year : basekit::yearOfTwoDigits(year); }

std::optional<QDate> makeDate(int day, int month, int year) {
  const QDate date(year, month, day);
  if (!date.isValid()) return std::nullopt;
  return date;
}

// Sign, integer digits and fraction digits of a typed number.
struct NumberParts {
  bool negative = false;
  QString whole;
  QString fraction;
};

std::optional<NumberParts> splitNumber(const QString& text, bool allowFraction) {
  static const QRegularExpression withFraction(QStringLiteral("^\\s*(-?)(\\d*)(?:\\.(\\d*))?\\s*$"));
  static const QRegularExpression wholeOnly(QStringLiteral("^\\s*(-?)(\\d*)\\s*$"));
  const auto match = (allowFraction ? withFraction : wholeOnly).match(text);
  if (!match.hasMatch()) return std::nullopt;
  NumberParts parts{!match.captured(1).isEmpty(), match.captured(2), allowFraction ? match.captured(3) : QString()};
  // The patterns make every digit optional, so "", "-" and "." get this far and are turned away
  // here.
  if (parts.whole.isEmpty() && parts.fraction.isEmpty()) return std::nullopt;
  return parts;
}

QString withoutLeadingZeros(const QString& digits) {
  // Stops before the last digit, so "000" becomes "0" and "007" becomes "7".
  qsizetype start = 0;
  while (start + 1 < digits.size() && digits.at(start) == u'0') ++start;
  return digits.isEmpty() ? QStringLiteral("0") : digits.mid(start);
}

// Adds one to a string of decimal digits.
QString incremented(QString digits) {
  // Carries from the right: in "1299" both nines turn to 0 and the 2 becomes 3, giving "1300".
  // Only a string of all nines leaves the loop, and "99" then becomes "100".
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    if (digits[i] != u'9') {
      digits[i] = QChar(digits[i].unicode() + 1);
      return digits;
    }
    digits[i] = u'0';
  }
  return QStringLiteral("1") + digits;
}

}  // namespace

std::optional<QDate> readTypedDate(const QString& text) {
  const QString trimmed = text.trimmed();
  static const QRegularExpression separated(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
  if (const auto m = separated.match(trimmed); m.hasMatch())
    return makeDate(m.captured(1).toInt(), m.captured(2).toInt(),
                    fullYear(m.captured(3).toInt(), int(m.captured(3).size())));
  // Without separators the day and month need both digits: "050624" is 5 June, while "50624"
  // matches neither pattern.
  static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
  if (const auto m = packed.match(trimmed); m.hasMatch())
    return makeDate(m.captured(1).toInt(), m.captured(2).toInt(),
                    fullYear(m.captured(3).toInt(), int(m.captured(3).size())));
  return std::nullopt;
}

std::optional<QString> completeWholeNumber(const QString& text) {
  const auto parts = splitNumber(text, false);
  if (!parts) return std::nullopt;
  const QString digits = withoutLeadingZeros(parts->whole);
  return (parts->negative && digits != u"0" ? QStringLiteral("-") : QString()) + digits;
}

QString pastedNumber(const QString& text) {
  // The first group never starts with 0: "0,500" is no grouped number.
  static const QRegularExpression grouped(
      QStringLiteral("^(-?)([1-9]\\d{0,2}(?:,\\d{3})+|[1-9]\\d?(?:,\\d{2})*,\\d{3})((?:\\.\\d*)?)$"));
  const QString trimmed = text.trimmed();
  // The pattern takes groups of three after one to three digits, or groups of two closed by one of
  // three, so "15,00,000.50" matches by the second form and comes out as "1500000.50".
  const auto match = grouped.match(trimmed);
  if (!match.hasMatch()) return trimmed;
  return match.captured(1) + match.captured(2).remove(u',') + match.captured(3);
}

QString amountRoundedNotice(const QString& shown) { return QStringLiteral("Amount rounded to ") + shown + QStringLiteral(".."); }

std::optional<QString> completeAmount(const QString& text) {
  const auto parts = splitNumber(text, true);
  if (!parts) return std::nullopt;
  // Half away from zero: the sign is put back after rounding the magnitude.
  QString cents = withoutLeadingZeros(parts->whole) + (parts->fraction + QStringLiteral("00")).left(2);
  // The third decimal alone decides, since later digits cannot change which side of the half the
  // number lies on. "12.345" gives "1234" here and goes up to "1235", which ends as "12.35".
  if (parts->fraction.size() > 2 && parts->fraction.at(2) >= u'5') cents = incremented(cents);
  // At least three digits are needed to leave one before the point: ".05" is "005" at first, is
  // stripped to "5", then padded back to "005" for "0.05".
  cents = withoutLeadingZeros(cents).rightJustified(3, u'0');
  const QString magnitude = cents.left(cents.size() - 2) + u'.' + cents.right(2);
  const bool zero = magnitude == u"0.00";
  return (parts->negative && !zero ? QStringLiteral("-") : QString()) + magnitude;
}

}  // namespace vorn
