/*
 * Turns a loan's date, type and collection day into due dates, and dates or amounts back into
 * numbers of dues. GetDueDate is the base: the first and last due are computed through it, and so
 * is the monthly test in dueFallsOn.
 */
#include "due_schedule.h"

#include <algorithm>

core::DayNumber GetDueDate(core::DayNumber Start, int LoanType, int& ColnDay, int N) {
  const int weekday = core::weekdayOf(Start);
  if (ColnDay == 0) ColnDay = weekday;
  // Moves forward to the collection day, never back, by 0 to 6 days. From a Wednesday (4), day 6
  // adds 2, and day 2 adds 2 - 4 + 7 = 5, the next Monday.
  const core::DayNumber aligned = Start + (ColnDay >= weekday ? ColnDay - weekday : ColnDay - weekday + 7);
  switch (LoanType) {
    case 1:
      return Start + N;
    case 2:
      return aligned + 7 * N;
    case 3:
      return core::toDayNumber(core::toDate(Start).addMonths(N));  // clamps to the month's last day
    case 4:
      return aligned + 14 * N;
    default:
      return 0;
  }
}

int GetDuesFallen(core::DayNumber AsOn, core::DayNumber DueStarts, core::DayNumber DueMature, int LoanType) {
  if (DueMature < DueStarts || AsOn < DueStarts) return 0;
  const core::DayNumber upto = std::min(AsOn, DueMature);
  const int days = upto - DueStarts;
  switch (LoanType) {
    case 1:
      return days + 1;
    case 2:
      // The first due counts itself, hence the 1 added: 13 days after it, 13 / 7 + 1 = 2 weekly
      // dues, those of days 0 and 7.
      return days / 7 + 1;
    case 3: {
      const QDate to = core::toDate(upto);
      const QDate from = core::toDate(DueStarts);
      return (12 * to.year() + to.month()) - (12 * from.year() + from.month()) + 1;
    }
    case 4:
      return days / 14 + 1;
    default:
      return 0;
  }
}

namespace collection {

core::DayNumber firstDueDate(core::DayNumber loanDate, int loanType, int colnDay, int interval) {
  // Type 4 is computed as weekly, so an interval of 1 adds 7 days, not 14.
  return GetDueDate(loanDate, loanType == 4 ? 2 : loanType, colnDay, interval);
}

core::DayNumber lastDueDate(core::DayNumber firstDue, int loanType, int colnDay, int dues) {
  // N 0 is the first due itself, so ten dues end at N 9. A first due already on the collection day
  // is not shifted again: weekly, that is 63 days later.
  return GetDueDate(firstDue, loanType, colnDay, dues - 1);
}

LoanDueDates loanDueDates(core::DayNumber loanDate, int loanType, int colnDay, int interval, int dues) {
  const core::DayNumber first = firstDueDate(loanDate, loanType, colnDay, interval);
  return {first, lastDueDate(first, loanType, colnDay, dues)};
}

bool dueFallsOn(core::DayNumber day, core::DayNumber dueStarts, core::DayNumber dueMature, int loanType) {
  if (dueMature < dueStarts || day < dueStarts || day > dueMature) return false;
  const int days = day - dueStarts;
  switch (loanType) {
    case 1:
      return true;
    case 2:
      return days % 7 == 0;
    case 4:
      return days % 14 == 0;
    case 3: {
      const QDate on = core::toDate(day);
      const QDate first = core::toDate(dueStarts);
      // Only fills the reference parameter; monthly dates ignore the collection day.
      int colnDay = 0;
      const int months = (12 * on.year() + on.month()) - (12 * first.year() + first.month());
      // Rebuilding the date applies the same month-end clamp: with a first due on 31 January, 28
      // February matches in a common year.
      return GetDueDate(dueStarts, 3, colnDay, months) == day;
    }
    default:
      return false;
  }
}

int duesPaid(core::Money received, core::Money dueAmount, int totalDues, core::Money balance) {
  if (dueAmount <= core::Money()) return 0;
  if (balance <= core::Money()) return totalDues;
  // Part of a due does not count: 250 received against dues of 100 is 2. The cap is applied in 64
  // bits, before narrowing to int.
  return static_cast<int>(std::min<std::int64_t>(totalDues, received.quotientTruncated(dueAmount)));
}

int pendingDues(int duesFallen, core::Money received, core::Money dueAmount, int totalDues, core::Money balance) {
  if (dueAmount <= core::Money()) return 0;
  return std::max(0, duesFallen - duesPaid(received, dueAmount, totalDues, balance));
}

}  // namespace collection
