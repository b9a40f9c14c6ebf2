/*
 * Checks the conversions between calendar dates, day/month/year text and a running day count. One
 * table of dates drives the round trips, and the other tests feed in text and numbers that are
 * loosely written, impossible or before day 0. A result below zero stands for no date, which
 * leaves 0 itself a real day.
 */
#include <gtest/gtest.h>

#include "DayNumber.h"

using namespace core;

namespace {

struct DateCase {
  int year, month, day;
  DayNumber number;
  const char* text;
};

// Day numbers as the system has always counted them (day 0 = 30/12/1899).
const DateCase kDates[] = {
    {1899, 12, 30, 0, "30/12/1899"},
    {1899, 12, 31, 1, "31/12/1899"},
    {1900, 1, 1, 2, "01/01/1900"},
    {1900, 3, 1, 61, "01/03/1900"},    // 1900 was no leap year
    {2000, 2, 29, 36585, "29/02/2000"},  // a century leap day
    {2000, 3, 1, 36586, "01/03/2000"},
    {2023, 12, 31, 45291, "31/12/2023"},
    {2024, 2, 29, 45351, "29/02/2024"},
    {2024, 4, 30, 45412, "30/04/2024"},
    {2173, 10, 13, 99999, "13/10/2173"},  // the open period's end
};

}  // namespace

// Counting on from day 0 confirms a row: 01/01/1900 is 2, January adds 31 and February 28, so
// 01/03/1900 is 61.
TEST(DayNumber, ConvertsDatesAndTextBothWays) {
  for (const DateCase& c : kDates) {
    SCOPED_TRACE(c.text);
    const QDate date(c.year, c.month, c.day);
    EXPECT_EQ(toDayNumber(date), c.number);
    EXPECT_EQ(toDate(c.number), date);
    EXPECT_EQ(dayNumberToText(c.number), QString::fromLatin1(c.text));
    EXPECT_EQ(dayNumberFromText(QString::fromLatin1(c.text)), c.number);
  }
}

TEST(DayNumber, ReadsShortAndPaddedText) {
  EXPECT_EQ(dayNumberFromText("1/3/1900"), 61);
  EXPECT_EQ(dayNumberFromText("29/2/2024"), 45351);
  EXPECT_EQ(dayNumberFromText(" 01/03/2000 "), 36586);
}

TEST(DayNumber, UnreadableOrImpossibleTextGivesBelowZero) {
  // Some of these are well formed yet name no countable day: 31/04/2024 does not exist, and
  // 01/01/1899 lies before day 0.
  const char* bad[] = {"", "abc", "29/02/1900", "31/04/2024", "00/01/2024", "01/13/2024", "32/01/2024",
                       "01-01-2024", "01/01/24", "1/1/2024x", "01/01/1899", "1//2024", "05/00/2026"};
  for (const char* text : bad) EXPECT_LT(dayNumberFromText(QString::fromLatin1(text)), 0) << text;
}

TEST(DayNumber, NoDateOutsideTheCountedRange) {
  EXPECT_LT(toDayNumber(QDate()), 0);
  EXPECT_LT(toDayNumber(QDate(1899, 12, 29)), 0);
  EXPECT_FALSE(toDate(-1).isValid());
  EXPECT_EQ(dayNumberToText(-1), QString());
}

TEST(DayNumber, WeekdayCountsFromSunday) {
  // The weekday equals the number's remainder by 7, with 0 read as 7: 45351 leaves 5, a Thursday.
  EXPECT_EQ(weekdayOf(0), 7);                                   // 30/12/1899, a Saturday
  EXPECT_EQ(weekdayOf(1), 1);                                   // Sunday
  EXPECT_EQ(weekdayOf(toDayNumber(QDate(2024, 4, 1))), 2);    // a Monday
  EXPECT_EQ(weekdayOf(toDayNumber(QDate(2024, 2, 29))), 5);   // a Thursday
}
