#include "record_fields.h"
#include <algorithm>
#include "amount_reader.h"
#include "date_value.h"
#include "two_digit_year.h"

namespace handlink {
namespace {

QDateTime dayZero() { return basekit::timeOnDayZero(QTime(0, 0)); }

// A date from parts that may run past their range, carried over as a calendar does.
QDate carriedDate(int twoDigitYear, int month, int day) {
  const int year = basekit::yearOfTwoDigits(twoDigitYear);
  return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

// The byte's two halves as a decimal number, -1 when a half is not a digit or the byte is
// beyond the frame.
int bcd(QByteArrayView frame, qsizetype at) {
  if (at < 0 || at >= frame.size()) return -1;
  const auto byte = static_cast<unsigned char>(frame[at]);
  const int high = byte >> 4, low = byte & 0x0F;
  return high <= 9 && low <= 9 ? high * 10 + low : -1;
}

}  // namespace

std::optional<QString> PadAmount(core::Money value) {
  const std::int64_t cents = value.roundHalfAway(2).raw() / 100;
  if (cents < 0 || cents > 99999999) return std::nullopt;
  return QString::number(cents).rightJustified(8, u'0');
}

std::optional<core::Money> ParseAmount(const QString& text) {
  const bool digits = std::all_of(text.begin(), text.end(),
                                  [](QChar c) { return c >= u'0' && c <= u'9'; });
  if (text.isEmpty() || text.size() > 8 || !digits) return std::nullopt;
  // Paise: the last two digits are the decimals, read as any amount is.
  const QString padded = text.rightJustified(3, u'0');
  return core::readAmount(QString(padded.chopped(2) + u'.' + padded.right(2))).amount;
}

std::optional<QDateTime> ParseShortDate(const QString& text) {
  if (text.isEmpty()) return dayZero();
  const auto twoDigits = [&text](qsizetype at) {
    const QChar tens = text[at], ones = text[at + 1];
    const bool ok = tens >= u'0' && tens <= u'9' && ones >= u'0' && ones <= u'9';
    return ok ? (tens.unicode() - u'0') * 10 + (ones.unicode() - u'0') : -1;
  };
  if (text.size() != 8) return std::nullopt;
  const int day = twoDigits(0), month = twoDigits(3), year = twoDigits(6);
  if (day < 0 || month < 0 || year < 0) return std::nullopt;
  const QDate date = carriedDate(year, month, day);
  if (!date.isValid()) return std::nullopt;
  return basekit::dateValue(date);
}

std::optional<QDateTime> ParseBcdDate(QByteArrayView frame, qsizetype start, BcdMode mode) {
  QDate date(1899, 12, 30);
  QTime time(0, 0);
  if (mode != BcdMode::Time) {
    const int day = bcd(frame, start), month = bcd(frame, start + 1), year = bcd(frame, start + 2);
    if (day < 0 || month < 0 || year < 0) return std::nullopt;
    date = carriedDate(year, month, day);
  }
  if (mode != BcdMode::Date) {
    const qsizetype at = mode == BcdMode::Time ? start : start + 4;
    const int hour = bcd(frame, at), minute = bcd(frame, at + 1);
    if (hour < 0 || minute < 0) return std::nullopt;
    time = QTime(hour, minute);
  }
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return basekit::dateValue(date, time);
}

}  // namespace handlink
