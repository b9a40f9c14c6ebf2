/*
 * Checks the path of a date from typed text to day number and back. TextToDate needs a full date
 * and answers with a number, while FitText also completes partial entries from a period and a
 * default day and answers with text. A refused entry is -1 from the first and an empty text from
 * the second. Day 0 is 30/12/1899.
 */
#include <gtest/gtest.h>
#include "clsUtility.h"
#include "two_digit_year.h"

namespace {

core::DayNumber day(int d, int m, int y) { return core::toDayNumber(QDate(y, m, d)); }

TEST(TextToDate, ReadsDayMonthYearTexts) {
  // Blank text gives 0, the same number as 30/12/1899, so a caller cannot tell the two apart by
  // the result; only unreadable text gives -1.
  const struct {
    const char* text;
    core::DayNumber expected;
  } cases[] = {
      {"01/04/2009", 39904}, {"1/4/2009", 39904},  {"1-4-2009", 39904}, {"1.4.09", 39904},
      {"30/12/1899", 0},     {"29/02/2024", day(29, 2, 2024)},          {"5/6/99", day(5, 6, 1999)},
      {"", 0},               {"   ", 0},           {"31/02/2024", -1},  {"abc", -1},
      {"1/13/2024", -1},     {"1/4", -1},          {"01/04/2009x", -1},
      {"5/0/26", -1},        {"05/00/2026", -1},   {"00/05/2026", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(clsUtility::TextToDate(c.text), c.expected) << c.text;
}

// The result lies from 50 years before the reference to 49 after it. Around 2026, 75 gives 2075
// (49 ahead), but 76 gives 1976, since a tie of 50 years goes to the past.
TEST(TwoDigitYear, IsTheYearEndingSoNearestTheReferenceYear) {
  const struct {
    int twoDigits, reference, year;
  } cases[] = {
      {29, 2026, 2029}, {30, 2026, 2030}, {45, 2026, 2045}, {99, 2026, 1999}, {75, 2026, 2075},
      {76, 2026, 1976}, {0, 2026, 2000},  {26, 2026, 2026}, {30, 2081, 2130}, {31, 2081, 2031},
      {50, 2000, 1950}, {49, 2000, 2049}, {5, 1999, 2005},
  };
  for (const auto& c : cases)
    EXPECT_EQ(basekit::yearOfTwoDigits(c.twoDigits, c.reference), c.year) << c.twoDigits << " around " << c.reference;
}

TEST(TwoDigitYear, TypedDatesOnBothSidesOf2030) {
  const core::DayNumber first = day(1, 4, 2026), last = day(31, 3, 2027), dflt = day(10, 12, 2026);
  for (const int year : {1999, 2029, 2030, 2045}) {
    // Padding keeps the form without separators at six digits: a year like 2005 must give "05",
    // not "5".
    const QString twoDigits = QString::number(year % 100).rightJustified(2, u'0');
    const QString written = "31/03/" + QString::number(year);
    EXPECT_EQ(clsUtility::TextToDate("31/03/" + twoDigits), day(31, 3, year)) << year;
    // A typed year wins over the period: 1999 is kept although the period runs from April 2026 to
    // March 2027.
    EXPECT_EQ(clsUtility::FitText("31/3/" + twoDigits, first, last, dflt, 1), written) << year;
    EXPECT_EQ(clsUtility::FitText("3103" + twoDigits, first, last, dflt, 1), written) << year;
    EXPECT_EQ(clsUtility::TextToDate(clsUtility::DateToText(day(31, 3, year))), day(31, 3, year)) << year;
  }
}

TEST(DateToText, WritesTwoDigitDayAndMonth) {
  EXPECT_EQ(clsUtility::DateToText(39904), "01/04/2009");
  EXPECT_EQ(clsUtility::DateToText(0), "30/12/1899");
  EXPECT_EQ(clsUtility::DateToText(day(29, 2, 2024), 3), "29/02/2024");
  EXPECT_EQ(clsUtility::DateToText(day(31, 12, 9999)), "31/12/9999");
  EXPECT_EQ(clsUtility::DateToText(day(10, 11, 2031)), "10/11/2031");
  EXPECT_EQ(clsUtility::DateToText(-5), "");
}

TEST(Period, IsTheCalendarMonthOfTheDay) {
  EXPECT_EQ(clsUtility::PeriodStart(39904), 39904);
  // 39904 is 1 April 2009, and 29 days later is 30 April.
  EXPECT_EQ(clsUtility::PeriodEnd(39904), 39933);
  EXPECT_EQ(clsUtility::PeriodStart(day(15, 2, 2024)), day(1, 2, 2024));
  EXPECT_EQ(clsUtility::PeriodEnd(day(15, 2, 2024)), day(29, 2, 2024));
  EXPECT_EQ(clsUtility::PeriodEnd(day(31, 12, 2023)), day(31, 12, 2023));
  // Day 0 stays 0 and is not moved back to 1 December 1899, which would be negative.
  EXPECT_EQ(clsUtility::PeriodStart(0), 0);
}

TEST(FitText, CompletesTypedDatesInsideThePeriod) {
  // A missing month comes from the default, so "15" becomes 15 July 2009. A missing year is chosen
  // to fall inside the period, so "15/2" becomes February 2010. "31/6" is refused, not shortened
  // to 30 June.
  const core::DayNumber first = day(1, 4, 2009), last = day(31, 3, 2010), dflt = day(6, 7, 2009);
  const struct {
    const char* typed;
    const char* expected;
  } cases[] = {
      {"15", "15/07/2009"},      {"15/2", "15/02/2010"},      {"15/6/08", "15/06/2008"},
      {"31/2", ""},              {"1504", "15/04/2009"},      {"150310", "15/03/2010"},
      {"15032010", "15/03/2010"}, {"15 3", "15/03/2010"},     {"15-6-2011", "15/06/2011"},
      {"", ""},                  {"abc", ""},                 {"12345", ""},
      {"31", "31/07/2009"},      {"31/6", ""},
      // A month or day of 0 is no date, never the default's month.
      {"5/0/26", ""},            {"05/00/2026", ""},          {"5/0", ""},
      {"500", ""},               {"050026", ""},              {"0", ""},
      {"00/05/2009", ""},        {"0/5", ""},                 {"15/13", ""},
  };
  for (int mode = 1; mode <= 3; ++mode)
    for (const auto& c : cases)
      EXPECT_EQ(clsUtility::FitText(c.typed, first, last, dflt, mode), c.expected) << c.typed;
}

TEST(FitText, UsesTheDefaultYearWhenNoYearFitsThePeriod) {
  // 10/1 is in neither 2009, 2008 nor 2010 of a period April to June 2009.
  EXPECT_EQ(clsUtility::FitText("10/1", day(1, 4, 2009), day(30, 6, 2009), day(6, 5, 2009), 1),
            "10/01/2009");
}

}  // namespace
