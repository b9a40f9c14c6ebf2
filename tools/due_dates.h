#pragma once
// The due schedule of a loan as loan entry lays it out: the first due one period after the
// loan date (weekly and bi-weekly aligned to the collection weekday), then one due per period.
#include "DayNumber.h"

namespace devtools {

// The date of due n (0 = the first aligned date) counted from start; loan types 1 daily,
// 2 weekly, 3 monthly, 4 bi-weekly; weekday 1 (Sunday) to 7.
core::DayNumber dueDate(core::DayNumber start, int loanType, int weekday, int n);

struct DueSchedule {
  core::DayNumber startsOn = 0;
  core::DayNumber maturesOn = 0;
};

// First and last due of a loan of `dues` dues issued on loanDate.
DueSchedule scheduleOf(core::DayNumber loanDate, int loanType, int weekday, int dues);

}  // namespace devtools
