// The due schedule: due dates, the due count against the database's Udf_CalcPendDue, and the
// dues paid and pending.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "due_schedule.h"
#include "loan_fixture.h"

namespace {

using core::DayNumber;
using core::Money;

DayNumber day(int y, int m, int d) { return core::toDayNumber(QDate(y, m, d)); }
// Takes the parsed value without a check, so the text has to be a well-formed amount.
Money amount(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

TEST(DueDate, FollowsTheLoanTypeAndTheCollectionDay) {
  struct Case {
    const char* what;
    DayNumber start;
    int type, colnDay, n;
    DayNumber expected;
  };
  // The collection day counts from Sunday as 1. From Monday 15 Jan 2024 with day 5, due 0 is the
  // first Thursday on or after the start, 18 Jan, and due 1 is a week later. Monthly dues are
  // reckoned from the start and not from the due before: 31 Jan gives 29 Feb, then 31 Mar again. A
  // negative n goes back, and a type outside 1 to 4 gives 0.
  const Case cases[] = {
      {"weekly aligned to Thursday", day(2024, 1, 15), 2, 5, 0, day(2024, 1, 18)},
      {"weekly one on", day(2024, 1, 15), 2, 5, 1, day(2024, 1, 25)},
      {"weekly nine on", day(2024, 1, 25), 2, 5, 9, day(2024, 3, 28)},
      {"start on the collection day", day(2024, 1, 18), 2, 5, 0, day(2024, 1, 18)},
      {"collection day earlier in the week", day(2024, 3, 1), 2, 3, 0, day(2024, 3, 5)},
      {"bi-weekly from an earlier weekday", day(2024, 3, 1), 4, 3, 1, day(2024, 3, 19)},
      {"daily", day(2024, 1, 15), 1, 0, 29, day(2024, 2, 13)},
      {"daily back one", day(2024, 1, 15), 1, 0, -1, day(2024, 1, 14)},
      {"weekly back one on its own weekday", day(2024, 1, 25), 2, 0, -1, day(2024, 1, 18)},
      {"monthly to 29 Feb", day(2024, 1, 31), 3, 0, 1, day(2024, 2, 29)},
      {"monthly to 31 Mar", day(2024, 1, 31), 3, 0, 2, day(2024, 3, 31)},
      {"monthly to 30 Apr", day(2024, 1, 31), 3, 0, 3, day(2024, 4, 30)},
      {"monthly to 31 May", day(2024, 1, 31), 3, 0, 4, day(2024, 5, 31)},
      {"monthly from 29 Feb", day(2024, 2, 29), 3, 0, 2, day(2024, 4, 29)},
      {"monthly back one clamps", day(2024, 3, 31), 3, 0, -1, day(2024, 2, 29)},
      {"monthly back two", day(2024, 3, 31), 3, 0, -13, day(2023, 2, 28)},
      {"type 0", day(2024, 1, 15), 0, 5, 1, 0},
      {"type 5", day(2024, 1, 15), 5, 5, 1, 0},
  };
  for (const Case& c : cases) {
    // A copy, because GetDueDate takes the collection day by reference and can write to it, while
    // the case is const.
    int colnDay = c.colnDay;
    EXPECT_EQ(GetDueDate(c.start, c.type, colnDay, c.n), c.expected) << c.what;
  }
}

TEST(DueDate, CollectionDayZeroBecomesTheStartsWeekdayForTheCaller) {
  int colnDay = 0;
  EXPECT_EQ(GetDueDate(day(2024, 1, 15), 2, colnDay, 1), day(2024, 1, 22));
  // 15 Jan 2024 is a Monday, day 2 when Sunday is 1.
  EXPECT_EQ(colnDay, 2);
  colnDay = 0;
  GetDueDate(day(2024, 1, 15), 3, colnDay, 1);  // before the loan type is looked at
  EXPECT_EQ(colnDay, 2);
}

// Ties the two directions together: a schedule made for a number of dues must count exactly that
// number on its maturity date, for up to 60 dues of each type.
TEST(DueDate, LoanEntrySchedulesCountExactlyTheirDuesAtMaturity) {
  for (int type = 1; type <= 4; ++type) {
    for (int dues = 1; dues <= 60; ++dues) {
      for (int interval : {0, 1}) {
        const collection::LoanDueDates dates = collection::loanDueDates(day(2024, 1, 31), type, 5, interval, dues);
        SCOPED_TRACE(testing::Message() << "type " << type << " dues " << dues << " interval " << interval);
        ASSERT_EQ(GetDuesFallen(dates.maturesOn, dates.startsOn, dates.maturesOn, type), dues);
        // Monthly dues are counted by calendar month: with a start on 31 Jan, 1 Feb already counts
        // as the second. The day-before check below would therefore not hold for them.
        if (type == 3) continue;
        // Each due day adds one, and the day before it has not.
        int colnDay = 5;
        // The middle due, for example the 5th of 9 and the 1st of 1. GetDueDate numbers dues from
        // 0, so the kth is asked for as k - 1.
        const int k = (dues + 1) / 2;
        const DayNumber kth = GetDueDate(dates.startsOn, type, colnDay, k - 1);
        EXPECT_EQ(GetDuesFallen(kth - 1, dates.startsOn, dates.maturesOn, type), k - 1);
        EXPECT_EQ(GetDuesFallen(kth, dates.startsOn, dates.maturesOn, type), k);
      }
    }
  }
}

// A due falls on a day exactly when the day is one of the schedule's due dates, for every loan
// type, collection day and month length: every day of the loan's life is asked.
TEST(DueDate, ADueFallsOnExactlyTheSchedulesDueDates) {
  for (int type = 1; type <= 4; ++type) {
    for (const DayNumber loanDate : {day(2024, 1, 31), day(2024, 2, 29), day(2024, 3, 4)}) {
      for (int colnDay = 1; colnDay <= 7; ++colnDay) {
        // Setting 7 also ends the loop after this pass, so daily and monthly loans are tried once
        // per loan date instead of seven times.
        if (type == 1 || type == 3) colnDay = 7;  // the collection day plays no part
        const int dues = 14;
        const collection::LoanDueDates dates = collection::loanDueDates(loanDate, type, colnDay, 1, dues);
        std::set<DayNumber> dueDays;
        for (int n = 0; n < dues; ++n) {
          // A fresh copy each time, as the call may change it.
          int coln = colnDay;
          dueDays.insert(GetDueDate(dates.startsOn, type, coln, n));
        }
        // Starts before the loan date and runs 40 days past maturity. That is longer than the
        // longest step between dues, a month of 31 days, so a due wrongly given after the last one
        // would be caught.
        for (DayNumber d = loanDate - 3; d <= dates.maturesOn + 40; ++d)
          ASSERT_EQ(collection::dueFallsOn(d, dates.startsOn, dates.maturesOn, type), dueDays.count(d) == 1)
              << "type " << type << " collection day " << colnDay << " on " << core::dayNumberToText(d).toStdString();
      }
    }
  }
  // Asked on the first due date itself, the day most likely to be taken for a due, and still no
  // due is given when the schedule ends before it starts.
  EXPECT_FALSE(collection::dueFallsOn(day(2024, 1, 25), day(2024, 1, 25), day(2024, 1, 24), 1)) << "last due before the first";
  EXPECT_FALSE(collection::dueFallsOn(day(2024, 1, 25), day(2024, 1, 25), day(2024, 3, 28), 0)) << "no loan type";
}

// A due count case, and optionally the money of a loan for the dues paid and pending.
struct Terms {
  // Kept as text and parsed in the test, so that an amount such as 366.6667 is exact and not a
  // rounded floating-point number.
  const char *received, *dueAmount;
  int totalDues;
  const char* balance;
};

struct CountCase {
  const char* what;
  DayNumber asOn, starts, mature;
  int type;
  int expected;  // dues fallen, or pending when terms are given
  // The default lets a case that is just about fallen dues leave the money out.
  std::optional<Terms> terms = std::nullopt;
};

// Ten weekly dues: 28 Mar is 63 days, or nine weeks, after 25 Jan. Objects in one source file are
// initialised in the order they are defined, so these must stay above the table that uses them.
const DayNumber weeklyFirst = day(2024, 1, 25), weeklyLast = day(2024, 3, 28);

// The first due counts on its own day, then one more for each full step: six days on a weekly loan
// still has 1, seven days on it has 2, and from maturity the count stays at 10. Where money is
// given, whole dues paid are taken off: 770 at 110 pays 7 of 10 and leaves 3, while 769.99 pays 6
// and leaves 4. In the last case 10999.90 covers 29 whole dues of 366.67, but with a balance of 0
// nothing is pending.
const CountCase countCases[] = {
    {"the day before the first due", day(2024, 1, 24), weeklyFirst, weeklyLast, 2, 0},
    {"on the first due", weeklyFirst, weeklyFirst, weeklyLast, 2, 1},
    {"the day after the first due", day(2024, 1, 26), weeklyFirst, weeklyLast, 2, 1},
    {"weekly six days on", day(2024, 1, 31), weeklyFirst, weeklyLast, 2, 1},
    {"weekly a week on", day(2024, 2, 1), weeklyFirst, weeklyLast, 2, 2},
    {"weekly the day before maturity", day(2024, 3, 27), weeklyFirst, weeklyLast, 2, 9},
    {"on maturity", weeklyLast, weeklyFirst, weeklyLast, 2, 10},
    {"past maturity, capped", day(2024, 4, 15), weeklyFirst, weeklyLast, 2, 10},
    {"last due before the first", day(2024, 2, 1), weeklyFirst, weeklyFirst - 1, 2, 0},
    {"last due before the first, daily", day(2024, 2, 1), weeklyFirst, weeklyFirst - 1, 1, 0},
    {"type 0", day(2024, 2, 1), weeklyFirst, weeklyLast, 0, 0},
    {"type 5", day(2024, 2, 1), weeklyFirst, weeklyLast, 5, 0},
    {"type -1", day(2024, 2, 1), weeklyFirst, weeklyLast, -1, 0},
    {"daily before", day(2024, 1, 14), day(2024, 1, 15), day(2024, 2, 13), 1, 0},
    {"daily first", day(2024, 1, 15), day(2024, 1, 15), day(2024, 2, 13), 1, 1},
    {"daily sixth", day(2024, 1, 20), day(2024, 1, 15), day(2024, 2, 13), 1, 6},
    {"daily past maturity", day(2024, 2, 20), day(2024, 1, 15), day(2024, 2, 13), 1, 30},
    {"monthly first", day(2024, 1, 31), day(2024, 1, 31), day(2024, 4, 30), 3, 1},
    {"monthly 1 Feb", day(2024, 2, 1), day(2024, 1, 31), day(2024, 4, 30), 3, 2},
    {"monthly 29 Feb", day(2024, 2, 29), day(2024, 1, 31), day(2024, 4, 30), 3, 2},
    {"monthly 1 Mar", day(2024, 3, 1), day(2024, 1, 31), day(2024, 4, 30), 3, 3},
    {"monthly past maturity", day(2024, 6, 1), day(2024, 1, 31), day(2024, 4, 30), 3, 4},
    {"bi-weekly first", day(2024, 1, 25), weeklyFirst, day(2024, 3, 21), 4, 1},
    {"bi-weekly 7 days", day(2024, 2, 1), weeklyFirst, day(2024, 3, 21), 4, 1},
    {"bi-weekly 13 days", day(2024, 2, 7), weeklyFirst, day(2024, 3, 21), 4, 1},
    {"bi-weekly 14 days", day(2024, 2, 8), weeklyFirst, day(2024, 3, 21), 4, 2},
    {"bi-weekly 27 days", day(2024, 2, 21), weeklyFirst, day(2024, 3, 21), 4, 2},
    {"bi-weekly 28 days", day(2024, 2, 22), weeklyFirst, day(2024, 3, 21), 4, 3},
    {"bi-weekly the day before maturity", day(2024, 3, 20), weeklyFirst, day(2024, 3, 21), 4, 4},
    {"bi-weekly maturity", day(2024, 3, 21), weeklyFirst, day(2024, 3, 21), 4, 5},
    {"bi-weekly past maturity", day(2024, 4, 30), weeklyFirst, day(2024, 3, 21), 4, 5},
    {"month end to 28 Feb 2023", day(2023, 2, 28), day(2023, 1, 31), day(2023, 12, 31), 3, 2},
    {"month end to 1 Mar 2023", day(2023, 3, 1), day(2023, 1, 31), day(2023, 12, 31), 3, 3},
    {"month end across 29 Feb 2024", day(2024, 2, 29), day(2024, 1, 31), day(2024, 12, 31), 3, 2},
    {"month end to 1 Mar 2024", day(2024, 3, 1), day(2024, 1, 31), day(2024, 12, 31), 3, 3},
    {"a year change", day(2024, 1, 1), day(2023, 12, 31), day(2024, 12, 31), 3, 2},
    {"daily over 29 Feb", day(2024, 3, 1), day(2024, 2, 28), day(2024, 12, 31), 1, 3},
    {"daily without 29 Feb", day(2023, 3, 1), day(2023, 2, 28), day(2023, 12, 31), 1, 2},
    {"paid dues taken off", day(2024, 4, 15), weeklyFirst, weeklyLast, 2, 3, Terms{"770", "110", 10, "330"}},
    {"a part due does not count", day(2024, 4, 15), weeklyFirst, weeklyLast, 2, 4, Terms{"769.99", "110", 10, "330.01"}},
    {"pending never below 0", day(2024, 2, 1), weeklyFirst, weeklyLast, 2, 0, Terms{"770", "110", 10, "330"}},
    {"no due amount", day(2024, 4, 15), weeklyFirst, weeklyLast, 2, 0, Terms{"500", "0", 10, "600"}},
    {"dues paid at the rounded-up amount", day(2024, 4, 15), weeklyFirst, weeklyLast, 2, 0,
     Terms{"3666.70", "366.6667", 30, "7333.30"}},
    {"paid off at a rounded-up due amount", day(2024, 2, 20), day(2024, 1, 15), day(2024, 2, 13), 1, 0,
     Terms{"10999.90", "366.67", 30, "0"}},
};

TEST(DuesFallen, ProgramAndDatabaseCountTheSameDuesAndPendingDues) {
  collection_test::LoanDatabase database;
  for (const CountCase& c : countCases) {
    SCOPED_TRACE(c.what);
    // Stays 0 for a case without money, so the server's answer is then the plain number of fallen
    // dues.
    int paid = 0;
    int program = GetDuesFallen(c.asOn, c.starts, c.mature, c.type);
    bool onServer = true;
    if (c.terms) {
      const Money received = amount(c.terms->received), due = amount(c.terms->dueAmount);
      const Money balance = amount(c.terms->balance);
      program = collection::pendingDues(program, received, due, c.terms->totalDues, balance);
      // The server's pending list asks only for loans with a due amount and a balance.
      onServer = due > Money() && balance > Money();
      // The condition includes a due amount above 0, which keeps the division from meeting a zero.
      // Truncating drops a part due: 769.99 at 110 gives 6. The server takes this count as its
      // last argument, while the program does the same inside pendingDues.
      if (onServer) paid = static_cast<int>(received.quotientTruncated(due));
    }
    EXPECT_EQ(program, c.expected);
    if (onServer) {
      EXPECT_EQ(database.intValue("SELECT Udf_CalcPendDue($1, $2, $3, $4, $5)",
                                  {db::Value::integer(c.asOn), db::Value::integer(c.starts),
                                   db::Value::integer(c.mature), db::Value::integer(c.type),
                                   db::Value::integer(paid)}),
                c.expected);
    }
  }
}

TEST(DuesPaid, CountWholeDuesAllOncePaidOffNoneWithoutADueAmount) {
  EXPECT_EQ(collection::duesPaid(amount("3666.70"), amount("366.6667"), 30, amount("7333.30")), 10);
  // The division alone gives 29, since thirty dues of 366.67 come to 11000.10; the zero balance
  // makes it 30.
  EXPECT_EQ(collection::duesPaid(amount("10999.90"), amount("366.67"), 30, Money()), 30);
  // 2000 at 110 would be 18 dues, more than the loan has.
  EXPECT_EQ(collection::duesPaid(amount("2000"), amount("110"), 10, amount("1")), 10);  // capped at the dues
  EXPECT_EQ(collection::duesPaid(amount("500"), Money(), 10, amount("500")), 0);
  // The balance is 0 here too, yet the answer is 0 and not 10: a due amount that isn't positive
  // outweighs a loan paid off.
  EXPECT_EQ(collection::duesPaid(amount("500"), amount("-1"), 10, Money()), 0);
}

TEST(DuesFallen, ProgramAndDatabaseAgreeOnEveryDayOfASweep) {
  collection_test::LoanDatabase database;
  // The sweep is 487 days long and begins a month before the earliest start, so days before the
  // first due are compared too. The starts below are all month ends, among them 29 Feb, where
  // counting by month is most easily wrong.
  const DayNumber from = day(2023, 12, 1), to = day(2025, 3, 31);
  const DayNumber starts[] = {day(2023, 12, 31), day(2024, 1, 31), day(2024, 2, 29), day(2024, 4, 30),
                              day(2024, 11, 30)};
  struct Schedule {
    DayNumber starts, mature;
    int type;
  };
  std::vector<Schedule> schedules;
  QStringList rows;
  for (int type = 1; type <= 4; ++type) {
    for (DayNumber start : starts) {
      const DayNumber mature = collection::lastDueDate(start, type, 0, 14);
      // The row's number is the size before the push below, which makes it the index of the same
      // schedule when the answers are read back.
      rows << QStringLiteral("(%1, %2, %3, %4)").arg(schedules.size()).arg(start).arg(mature).arg(type);
      schedules.push_back({start, mature, type});
    }
  }
  // One query computes every schedule on every day; the program then counts day by day.
  db::Recordset counts = database.query(
      QStringLiteral("SELECT s.n, d.asOn, Udf_CalcPendDue(d.asOn, s.starts, s.mature, s.type, 0) "
                     "FROM (VALUES %1) s(n, starts, mature, type) "
                     "CROSS JOIN generate_series($1::integer, $2::integer) d(asOn) ORDER BY s.n, d.asOn")
          .arg(rows.join(u',')),
      {db::Value::integer(from), db::Value::integer(to)});
  // Twenty schedules on 487 days make 9740 rows. Without this check a query that gave no rows
  // would pass, as the loop would find nothing to disagree about.
  ASSERT_EQ(counts.RecordCount(), static_cast<int>(schedules.size()) * (to - from + 1));
  int disagreements = 0;
  for (; !counts.Eof(); counts.MoveNext()) {
    const Schedule& s = schedules[static_cast<std::size_t>(counts.Fields(0).toInt())];
    const DayNumber asOn = counts.Fields(1).toInt();
    // The counter is raised when the two counts differ, because && skips its right side otherwise.
    // The first five differences are reported one by one; the check after the loop gives the full
    // number.
    if (GetDuesFallen(asOn, s.starts, s.mature, s.type) != counts.Fields(2).toInt() && ++disagreements <= 5)
      ADD_FAILURE() << "type " << s.type << " from " << s.starts << " as on " << asOn;
  }
  EXPECT_EQ(disagreements, 0);
}

}  // namespace
