/*
 * Checks how typed dates, whole numbers and amounts are completed to their stored form or refused
 * with an empty result, by tables of typed text against expected outcome.
 */
#include <gtest/gtest.h>

#include "entry_text.h"

namespace vorn {
namespace {

TEST(EntryText, TypedDatesInEveryAcceptedShape) {
  const QDate fifthApril(2025, 4, 5);
  for (const char* typed : {"5/4/25", "05-04-2025", "050425", "05042025", "5.4.2025", " 05/04/2025 "})
    EXPECT_EQ(readTypedDate(typed), fifthApril) << typed;
  // Two-digit years split between centuries: 49 is 2049, 99 is 1999.
  EXPECT_EQ(readTypedDate("1/1/49"), QDate(2049, 1, 1));
  EXPECT_EQ(readTypedDate("1/1/99"), QDate(1999, 1, 1));
}

// A missing or three-digit year is refused, as are a zero day or month, with separators or
// without.
TEST(EntryText, ImpossibleOrUnreadableDatesAreRefused) {
  for (const char* typed : {"31/02/2025", "abc", "", "5/4", "1/13/2025", "123", "5/4/202", "5/0/26", "05/00/2026", "0/5/26", "050026"})
    EXPECT_FALSE(readTypedDate(typed).has_value()) << typed;
}

TEST(EntryText, WholeNumbersLoseLeadingZeros) {
  // Zero loses its minus sign.
  const std::pair<const char*, const char*> cases[] = {{"0012", "12"}, {"-007", "-7"}, {"0", "0"}, {"-0", "0"}, {"15", "15"}};
  for (const auto& [typed, completed] : cases) EXPECT_EQ(completeWholeNumber(typed), QString(completed)) << typed;
  for (const char* typed : {"-", "", "1.5", "x"}) EXPECT_FALSE(completeWholeNumber(typed).has_value()) << typed;
}

TEST(EntryText, AmountsGetTwoDecimalsRoundedHalfAwayFromZero) {
  // Rounding goes by the decimal digits typed: 9.995 as a binary double lies just below the half
  // and would give 9.99, not 10.00.
  const std::pair<const char*, const char*> cases[] = {
      {"1500", "1500.00"}, {".5", "0.50"}, {"0", "0.00"},     {"-.5", "-0.50"}, {"2.345", "2.35"},
      {"-2.345", "-2.35"}, {"9.995", "10.00"}, {"2.344", "2.34"}, {"007.1", "7.10"}, {"-0.001", "0.00"},
      {"5.", "5.00"}};
  for (const auto& [typed, completed] : cases) EXPECT_EQ(completeAmount(typed), QString(completed)) << typed;
  for (const char* typed : {"-", ".", "-.", "", "1.2.3"}) EXPECT_FALSE(completeAmount(typed).has_value()) << typed;
}

}  // namespace
}  // namespace vorn
