/*
 * Pins due-date arithmetic with fixed calendar dates, first for single dues and then for a
 * schedule's first and last due.
 */
#include <gtest/gtest.h>
#include <QDate>
#include "due_dates.h"

namespace {

core::DayNumber day(int y, int m, int d) { return core::toDayNumber(QDate(y, m, d)); }

TEST(DueDates, DueOfEachLoanType) {
  // 3 April 2024 is a Wednesday (weekday 4).
  struct Case {
    const char* what;
    // Weekdays count from Sunday as 1, so 6 is Friday. For weekly types n counts periods after the
    // first such weekday on or after the start: Monday aligns to 8 April, and n = 1 gives 15
    // April.
    int type, weekday, n;
    core::DayNumber expected;
  } cases[] = {
      {"daily counts days from the start", 1, 0, 5, day(2024, 4, 8)},
      {"weekly aligns to a later weekday", 2, 6, 0, day(2024, 4, 5)},
      {"weekly aligns past the week's end", 2, 2, 1, day(2024, 4, 15)},
      {"weekly on the start's weekday starts there", 2, 4, 2, day(2024, 4, 17)},
      {"bi-weekly steps a fortnight", 4, 4, 2, day(2024, 5, 1)},
      {"monthly keeps the day of the month", 3, 0, 2, day(2024, 6, 3)},
      {"unknown type gives no date", 5, 0, 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(devtools::dueDate(day(2024, 4, 3), c.type, c.weekday, c.n), c.expected) << c.what;
}

TEST(DueDates, MonthlyDueFromTheLastDayFallsOnEachMonthsLastDay) {
  EXPECT_EQ(devtools::dueDate(day(2024, 1, 31), 3, 0, 1), day(2024, 2, 29));
  // Months count from the original start: stepping on from 29 February would give 29 March
  // instead.
  EXPECT_EQ(devtools::dueDate(day(2024, 1, 31), 3, 0, 2), day(2024, 3, 31));
}

TEST(DueDates, ScheduleStartsOnePeriodAfterTheLoanAndSpansItsDues) {
  struct Case {
    const char* what;
    int type, weekday, dues;
    // The last due lies dues - 1 periods after the first: three bi-weekly dues from 12 April end
    // 28 days later, on 10 May.
    core::DayNumber startsOn, maturesOn;
  } cases[] = {
      {"daily", 1, 0, 100, day(2024, 4, 4), day(2024, 7, 12)},
      {"weekly on Friday", 2, 6, 10, day(2024, 4, 12), day(2024, 6, 14)},
      {"bi-weekly: first due one week after the aligned day", 4, 6, 3, day(2024, 4, 12), day(2024, 5, 10)},
      {"monthly", 3, 0, 12, day(2024, 5, 3), day(2025, 4, 3)},
  };
  for (const Case& c : cases) {
    const devtools::DueSchedule schedule = devtools::scheduleOf(day(2024, 4, 3), c.type, c.weekday, c.dues);
    EXPECT_EQ(schedule.startsOn, c.startsOn) << c.what;
    EXPECT_EQ(schedule.maturesOn, c.maturesOn) << c.what;
  }
}

}  // namespace
