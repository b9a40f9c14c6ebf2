#include "due_dates.h"

namespace devtools {

core::DayNumber dueDate(core::DayNumber start, int loanType, int weekday, int n) {
  const int startWeekday = core::weekdayOf(start);
  const core::DayNumber aligned = start + (weekday - startWeekday + 7) % 7;
  switch (loanType) {
    case 1:
      return start + n;
    case 2:
      return aligned + 7 * n;
    case 3:
      return core::toDayNumber(core::toDate(start).addMonths(n));  // the month's last day when short
    case 4:
      return aligned + 14 * n;
    default:
      return 0;
  }
}

DueSchedule scheduleOf(core::DayNumber loanDate, int loanType, int weekday, int dues) {
  // A bi-weekly loan's first due comes one week after the loan, as loan entry sets it.
  const core::DayNumber first = dueDate(loanDate, loanType == 4 ? 2 : loanType, weekday, 1);
  return {first, dueDate(first, loanType, weekday, dues - 1)};
}

}  // namespace devtools
