#pragma once
// The one calendar of a loan's dues. Every screen, list, export and tool asks these functions;
// the database's Udf_CalcPendDue gives the same count as GetDuesFallen on every date.
// Loan types: 1 daily, 2 weekly, 3 monthly, 4 bi-weekly; any other type has no dues.
// Weekdays: 1 Sunday to 7 Saturday.
#include "DayNumber.h"
#include "Money.h"

// The date of due N counted from Start (N 0 is the first aligned date; negative N steps back).
// Weekly and bi-weekly dues fall on the collection day; a ColnDay of 0 becomes the weekday of
// Start and goes back to the caller. Monthly dues keep Start's day of the month, or the
// month's last day when it is shorter. Any other loan type gives 0.
core::DayNumber GetDueDate(core::DayNumber Start, int LoanType, int& ColnDay, int N);

// How many dues of a loan with these first and last dues have fallen by AsOn, never more than
// up to DueMature; 0 before the first due, for a last due before the first, and for any other
// loan type.
int GetDuesFallen(core::DayNumber AsOn, core::DayNumber DueStarts, core::DayNumber DueMature, int LoanType);

namespace collection {

struct LoanDueDates {
  core::DayNumber startsOn = 0;
  core::DayNumber maturesOn = 0;
};

// Loan entry's schedule: the first due `interval` periods after the loan date (a bi-weekly
// loan's first period is one week), the last one `dues - 1` periods after the first.
core::DayNumber firstDueDate(core::DayNumber loanDate, int loanType, int colnDay, int interval);
core::DayNumber lastDueDate(core::DayNumber firstDue, int loanType, int colnDay, int dues);
LoanDueDates loanDueDates(core::DayNumber loanDate, int loanType, int colnDay, int interval, int dues);

// Whether one of the dues from the first to the last falls on the day itself: every day of a
// daily loan's schedule, the first due's weekday every week (weekly) or every other week
// (bi-weekly), the first due's day of the month (or the month's last day when it is shorter).
bool dueFallsOn(core::DayNumber day, core::DayNumber dueStarts, core::DayNumber dueMature, int loanType);

// Dues paid of a loan that has received `received` against dues of `dueAmount`, `totalDues` in
// all, with `balance` still to come: none without a due amount, all once nothing is left to
// pay (a due amount rounded up would leave a paid-off loan one due short), otherwise the whole
// dues the amount covers.
int duesPaid(core::Money received, core::Money dueAmount, int totalDues, core::Money balance);

// Dues fallen and not paid, never below 0; none without a due amount.
int pendingDues(int duesFallen, core::Money received, core::Money dueAmount, int totalDues, core::Money balance);

}  // namespace collection
