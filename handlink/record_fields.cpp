#include "record_fields.h"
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

core::Money ParseAmount(const QString& text) {
  if (text.size() < 2) return {};
  const QString number = text.chopped(2) + "." + text.right(2);
  qsizetype end = 0;
  if (end < number.size() && (number[end] == u'-' || number[end] == u'+')) ++end;
  bool point = false;
  while (end < number.size() && (number[end].isDigit() || (number[end] == u'.' && !point))) {
    point = point || number[end] == u'.';
    ++end;
  }
  return core::Money::parse(number.left(end)).value_or(core::Money());
}

QDateTime ParseShortDate(const QString& text) {
  bool dayOk = false, monthOk = false, yearOk = false;
  const int day = text.left(2).toInt(&dayOk);
  const int month = text.mid(3, 2).toInt(&monthOk);
  const int year = text.right(2).toInt(&yearOk);
  if (!dayOk || !monthOk || !yearOk || year < 0) return dayZero();
  const QDate date = carriedDate(year, month, day);
  return date.isValid() ? basekit::dateValue(date) : dayZero();
}

QDateTime ParseBcdDate(QByteArrayView frame, qsizetype start, BcdMode mode) {
  QDate date(1899, 12, 30);
  QTime time(0, 0);
  if (mode != BcdMode::Time) {
    const int day = bcd(frame, start), month = bcd(frame, start + 1), year = bcd(frame, start + 2);
    if (day < 0 || month < 0 || year < 0) return dayZero();
    date = carriedDate(year, month, day);
  }
  if (mode != BcdMode::Date) {
    const qsizetype at = mode == BcdMode::Time ? start : start + 4;
    const int hour = bcd(frame, at), minute = bcd(frame, at + 1);
    time = QTime(hour, minute);
    if (hour < 0 || minute < 0 || !time.isValid()) return dayZero();
  }
  return date.isValid() ? basekit::dateValue(date, time) : dayZero();
}

}  // namespace handlink
