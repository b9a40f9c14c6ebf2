/*
 * Puts an entry date through an ordered series of tests and answers with the first refusal, or
 * with nothing when the date passes. Typed text is turned into a day number first, so both ways in
 * end in the same tests. The limits, today's date included, come from the caller.
 */
#include "entry_date_check.h"
#include "clsUtility.h"

namespace {
DateRefusal warning(const char* message) { return DateRefusal{QString::fromLatin1(message), 7}; }

// A date outside the working period: the refusal names the period, which may have just changed.
DateRefusal outsidePeriod(const char* message, const EntryDateLimits& limits) {
  return DateRefusal{QString::fromLatin1(message) + QStringLiteral(" Period: ") + clsUtility::DateToText(limits.yearFrom, 0) +
                         QStringLiteral(" To ") + clsUtility::DateToText(limits.yearTo, 0),
                     7};
}
}  // namespace

std::optional<DateRefusal> checkEntryDate(const QString& text, bool isOpening, bool isAlter,
                                          const EntryDateLimits& limits) {
  if (text.trimmed().isEmpty()) return warning("Invalid Date..");
  return checkEntryDay(clsUtility::TextToDate(text), isOpening, isAlter, limits);
}

std::optional<DateRefusal> checkEntryDay(core::DayNumber day, bool isOpening, bool isAlter,
                                         const EntryDateLimits& limits) {
  if (day < 0) return warning("Invalid Date..");
  // An opening entry must lie before the books begin: with bookFrom 100, day 99 passes and day 100
  // is refused. Both outcomes return here, so the period, lock and back-dating tests below never
  // touch it.
  if (isOpening) {
    if (day < limits.bookFrom) return std::nullopt;
    return warning("Date above Book From..");
  }
  if (day < limits.bookFrom) return warning("Date below Book From..");
  if (day > limits.yearTo) return outsidePeriod("Date above Year To..", limits);
  // Altering lifts just the lower bound of the period; the upper bound above holds for altered
  // entries too.
  if (!isAlter && day < limits.yearFrom) return outsidePeriod("Date below Year From..", limits);
  // The locked day itself is refused: with lockedUpto 200, day 200 fails and day 201 goes on.
  if (day <= limits.lockedUpto)
    return DateRefusal{QStringLiteral("Data Locked Upto ") + clsUtility::DateToText(limits.lockedUpto, 0), 7};
  // Counted from today: counted from the last date typed, one entry dated back moved the limit
  // back with it.
  if (limits.accessLevel == 1 && day < limits.today - limits.daysForBackDt)
    return DateRefusal{QStringLiteral("Back-dated entries are allowed up to ") + QString::number(limits.daysForBackDt) +
                           QStringLiteral(" Days.."),
                       1};
  if (limits.notAfter != 0 && day > limits.notAfter) return warning("Date above Today..");
  return std::nullopt;
}
