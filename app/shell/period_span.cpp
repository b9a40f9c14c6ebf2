/*
 * Moves a report's dates from one working period to another by the distance between the two first
 * days, then cuts them to the new period.
 */
#include "period_span.h"

#include <algorithm>
#include <QDate>

std::optional<DaySpan> spanInNewPeriod(DaySpan shown, DaySpan oldPeriod, DaySpan newPeriod) {
  if (shown == oldPeriod) return newPeriod;
  const QDate oldStart = core::toDate(oldPeriod.from);
  const QDate newStart = core::toDate(newPeriod.from);
  const QDate from = core::toDate(shown.from);
  const QDate to = core::toDate(shown.to);
  DaySpan moved;
  if (oldStart.day() == newStart.day()) {
    // From 1 January 2023 to 1 April 2024 this gives 12 + 4 - 1 = 15 months.
    const int months = (newStart.year() - oldStart.year()) * 12 + newStart.month() - oldStart.month();
    moved.from = core::toDayNumber(from.addMonths(months));
    QDate movedTo = to.addMonths(months);
    // addMonths keeps the day number where it can, so 28 February 2023 moved 12 months gives 28
    // February 2024; this makes it the 29th.
    if (to.day() == to.daysInMonth()) movedTo.setDate(movedTo.year(), movedTo.month(), movedTo.daysInMonth());
    moved.to = core::toDayNumber(movedTo);
  } else {
    const core::DayNumber days = newPeriod.from - oldPeriod.from;
    moved = {shown.from + days, shown.to + days};
  }
  moved.from = std::max(moved.from, newPeriod.from);
  moved.to = std::min(moved.to, newPeriod.to);
  // After the cut, crossed ends mean that the moved span lay wholly outside the new period.
  if (moved.from > moved.to) return std::nullopt;
  return moved;
}
