// clsUtility's date texts: "dd/mm/yyyy" both ways, completion of typed dates, month bounds.
#include <array>
#include <optional>
#include <QRegularExpression>
#include "clsUtility.h"
#include "two_digit_year.h"

namespace {

// Written digit by digit: a report grid writes several dates a row, and QDate's formatter
// reads its format text again at every call (seven times slower).
QString toText(const QDate& date) {
  if (!date.isValid() || date.year() < 1 || date.year() > 9999) return {};
  int year = 0, month = 0, day = 0;
  date.getDate(&year, &month, &day);
  const char text[10] = {char('0' + day / 10),       char('0' + day % 10),       '/',
                         char('0' + month / 10),     char('0' + month % 10),     '/',
                         char('0' + year / 1000),    char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                         char('0' + year % 10)};
  return QString::fromLatin1(text, sizeof text);
}

// A typed year of four digits as typed; of one or two, the program's rule around the pivot year.
int fullYear(const QString& digits, int pivotYear) {
  const int typed = digits.toInt();
  return digits.size() == 4 ? typed : basekit::yearOfTwoDigits(typed, pivotYear);
}

struct TypedDate {
  int day = 0;
  std::optional<int> month;  // as typed (0 too, which is no month), empty when not typed
  QString year;              // digits as typed, empty when not typed
};

std::optional<TypedDate> readTypedDate(const QString& text) {
  static const QRegularExpression digitsOnly(QStringLiteral("^\\d+$"));
  static const QRegularExpression separated(
      QStringLiteral("^(\\d{1,2})(?:[/.\\- ]+(\\d{1,2})(?:[/.\\- ]+(\\d{1,2}|\\d{4}))?)?$"));
  TypedDate typed;
  if (digitsOnly.match(text).hasMatch()) {
    switch (text.size()) {
      case 1:
      case 2: typed.day = text.toInt(); break;
      case 3:
      case 4:
        typed.day = text.left(text.size() - 2).toInt();
        typed.month = text.right(2).toInt();
        break;
      case 6:
      case 8:
        typed.day = text.left(2).toInt();
        typed.month = text.mid(2, 2).toInt();
        typed.year = text.mid(4);
        break;
      default: return std::nullopt;
    }
    return typed;
  }
  const auto match = separated.match(text);
  if (!match.hasMatch()) return std::nullopt;
  typed.day = match.captured(1).toInt();
  if (!match.captured(2).isEmpty()) typed.month = match.captured(2).toInt();
  typed.year = match.captured(3);
  return typed;
}

}  // namespace

core::DayNumber clsUtility::TextToDate(const QString& text) {
  static const QRegularExpression format(
      QStringLiteral("^(\\d{1,2})[/.\\-](\\d{1,2})[/.\\-](\\d{4}|\\d{2})$"));
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return 0;
  const auto match = format.match(trimmed);
  if (!match.hasMatch()) return -1;
  int year = match.captured(3).toInt();
  if (match.captured(3).size() == 2) year = basekit::yearOfTwoDigits(year);
  const QDate date(year, match.captured(2).toInt(), match.captured(1).toInt());
  if (!date.isValid()) return -1;
  return core::toDayNumber(date);
}

QString clsUtility::DateToText(core::DayNumber day, int /*style*/) {
  return toText(core::toDate(day));
}

QString clsUtility::FitText(const QString& text, core::DayNumber first, core::DayNumber last,
                            core::DayNumber defaultDay, int /*mode*/) {
  const auto typed = readTypedDate(text.trimmed());
  if (!typed) return {};
  const QDate pivot = defaultDay > 0 ? core::toDate(defaultDay) : QDate::currentDate();
  if (!pivot.isValid()) return {};
  const int month = typed->month.value_or(pivot.month());
  if (!typed->year.isEmpty())
    return toText(QDate(fullYear(typed->year, pivot.year()), month, typed->day));

  // No year typed: the one that puts the date inside the period, else the default's year.
  const std::array<int, 3> years = {pivot.year(), pivot.year() - 1, pivot.year() + 1};
  for (const int year : years) {
    const QDate date(year, month, typed->day);
    if (!date.isValid()) continue;
    const core::DayNumber day = core::toDayNumber(date);
    if (day >= first && day <= last) return toText(date);
  }
  return toText(QDate(pivot.year(), month, typed->day));
}

core::DayNumber clsUtility::PeriodStart(core::DayNumber day) {
  if (day <= 0) return day;
  const QDate date = core::toDate(day);
  return core::toDayNumber(QDate(date.year(), date.month(), 1));
}

core::DayNumber clsUtility::PeriodEnd(core::DayNumber day) {
  if (day <= 0) return day;
  const QDate date = core::toDate(day);
  return core::toDayNumber(QDate(date.year(), date.month(), date.daysInMonth()));
}
