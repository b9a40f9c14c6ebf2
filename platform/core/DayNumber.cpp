/*
 * Converts between calendar dates, their text and a count of days from a fixed epoch. Both
 * directions go through QDate, which decides what a real date is.
 */
#include "DayNumber.h"

#include <limits>
#include <QRegularExpression>

namespace core {

QDate dayNumberEpoch() { return QDate(1899, 12, 30); }

// Days before the epoch are not dates of this system: below 0 always means "no date".
DayNumber toDayNumber(const QDate& date) {
  if (!date.isValid()) return -1;
  const qint64 days = dayNumberEpoch().daysTo(date);
  if (days < 0 || days > std::numeric_limits<DayNumber>::max()) return -1;
  return static_cast<DayNumber>(days);
}

QDate toDate(DayNumber day) {
  if (day < 0) return {};
  return dayNumberEpoch().addDays(day);
}

DayNumber dayNumberFromText(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return -1;
  // 31/02/2024 fits the pattern, but the QDate is then invalid and toDayNumber gives -1.
  return toDayNumber(QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt()));
}

QString dayNumberToText(DayNumber day) {
  const QDate date = toDate(day);
  return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The inner steps bring a negative remainder into 0..6: day 1 gives (1 + 6) % 7 + 1 = 1, Sunday,
// and day -1 gives 6, Friday.
int weekdayOf(DayNumber day) {
  // Day 0 was a Saturday (7).
  return ((day % 7 + 7) % 7 + 6) % 7 + 1;
}

}  // namespace core
