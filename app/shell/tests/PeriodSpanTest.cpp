// A report's dates carried over a change of the working period: the year to the year, a month to
// the same month, whatever day the span starts or ends on.
#include <gtest/gtest.h>
#include <random>
#include <QDate>
#include "period_span.h"

namespace {

core::DayNumber day(int y, int m, int d) { return core::toDayNumber(QDate(y, m, d)); }
QString text(core::DayNumber d) { return core::toDate(d).toString(QStringLiteral("dd/MM/yyyy")); }
std::string text(const std::optional<DaySpan>& s) {
  return s ? (text(s->from) + QStringLiteral("-") + text(s->to)).toStdString() : std::string("none");
}
// The financial year starting on 1 April of `year`.
DaySpan financialYear(int year) { return {day(year, 4, 1), day(year + 1, 3, 31)}; }

TEST(PeriodSpan, EachKindOfSpanLandsOnTheSameSpanOfTheNewPeriod) {
  const struct {
    const char* what;
    DaySpan shown, oldPeriod, newPeriod;
    std::optional<DaySpan> expected;
  } cases[] = {
      {"the year, forward", financialYear(2024), financialYear(2024), financialYear(2025), financialYear(2025)},
      {"the year, back", financialYear(2025), financialYear(2025), financialYear(2024), financialYear(2024)},
      {"the year, to a period of another length", financialYear(2024), financialYear(2024),
       {day(2025, 4, 1), day(2025, 9, 30)}, DaySpan{day(2025, 4, 1), day(2025, 9, 30)}},
      {"a month", {day(2024, 6, 1), day(2024, 6, 30)}, financialYear(2024), financialYear(2025),
       DaySpan{day(2025, 6, 1), day(2025, 6, 30)}},
      {"February, into a leap year", {day(2023, 2, 1), day(2023, 2, 28)}, financialYear(2022), financialYear(2023),
       DaySpan{day(2024, 2, 1), day(2024, 2, 29)}},
      {"February, out of a leap year", {day(2024, 2, 1), day(2024, 2, 29)}, financialYear(2023),
       financialYear(2024), DaySpan{day(2025, 2, 1), day(2025, 2, 28)}},
      {"one day", {day(2025, 3, 31), day(2025, 3, 31)}, financialYear(2024), financialYear(2025),
       DaySpan{day(2026, 3, 31), day(2026, 3, 31)}},
      {"a span over the year's turn", {day(2024, 12, 15), day(2025, 1, 15)}, financialYear(2024),
       financialYear(2025), DaySpan{day(2025, 12, 15), day(2026, 1, 15)}},
      {"two years on", {day(2024, 5, 1), day(2024, 5, 31)}, financialYear(2024), financialYear(2026),
       DaySpan{day(2026, 5, 1), day(2026, 5, 31)}},
      {"periods starting on other days move by days", {day(2024, 4, 20), day(2024, 4, 25)},
       {day(2024, 4, 15), day(2025, 4, 14)}, {day(2024, 5, 1), day(2025, 4, 30)},
       DaySpan{day(2024, 5, 6), day(2024, 5, 11)}},
      {"held inside a shorter period", {day(2024, 9, 1), day(2024, 10, 31)}, financialYear(2024),
       {day(2025, 4, 1), day(2025, 9, 30)}, DaySpan{day(2025, 9, 1), day(2025, 9, 30)}},
      {"nothing of it in a shorter period", {day(2024, 11, 1), day(2024, 11, 30)}, financialYear(2024),
       {day(2025, 4, 1), day(2025, 9, 30)}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text(spanInNewPeriod(c.shown, c.oldPeriod, c.newPeriod)), text(c.expected)) << c.what;
}

// Any span of a year, carried to another year and back: it lands inside the other year on the
// same months, a To date on its month's last day stays there, and the way back gives the span
// again. (The end of a leap year's February is the one place where days do not answer day for
// day: its 28th and 29th meet the other years' 28th, their month's last day.)
TEST(PeriodSpan, AnySpanOfAYearGoesToAnotherYearAndBackUnchanged) {
  std::mt19937 random(88);
  for (int i = 0; i < 5000; ++i) {
    const int year = std::uniform_int_distribution(2000, 2040)(random);
    const int other = year + std::uniform_int_distribution(-3, 3)(random);
    const DaySpan there = financialYear(year);
    const DaySpan elsewhere = financialYear(other);
    const int length = there.to - there.from + 1;
    const core::DayNumber from = there.from + std::uniform_int_distribution(0, length - 1)(random);
    const core::DayNumber to = std::uniform_int_distribution(from, there.to)(random);
    const DaySpan shown{from, to};
    SCOPED_TRACE(text(std::optional(shown)) + " to " + std::to_string(other));
    const std::optional<DaySpan> moved = spanInNewPeriod(shown, there, elsewhere);
    ASSERT_TRUE(moved);
    EXPECT_LE(elsewhere.from, moved->from);
    EXPECT_LE(moved->from, moved->to);
    EXPECT_LE(moved->to, elsewhere.to);
    const QDate f = core::toDate(from), t = core::toDate(to);
    const QDate mf = core::toDate(moved->from), mt = core::toDate(moved->to);
    EXPECT_EQ(mf.month(), f.month());
    EXPECT_EQ(mt.month(), t.month());
    const auto leapFebruaryEnd = [](const QDate& d) { return d.month() == 2 && d.day() >= 28 && QDate::isLeapYear(d.year()); };
    if (leapFebruaryEnd(f) || leapFebruaryEnd(t)) continue;
    EXPECT_EQ(t.day() == t.daysInMonth(), mt.day() == mt.daysInMonth());
    EXPECT_EQ(text(spanInNewPeriod(*moved, elsewhere, there)), text(std::optional(shown)));
  }
}

}  // namespace
