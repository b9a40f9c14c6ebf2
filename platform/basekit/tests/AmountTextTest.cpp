/*
 * Checks how clsUtility writes an amount of money, both as digits grouped by a mask and as English
 * words. The cases give the amount as text, which money() parses, and the exact string expected
 * back.
 */
#include <gtest/gtest.h>
#include "clsUtility.h"

namespace {

// The parse result is dereferenced unchecked, so a case must use text that core::Money::parse
// accepts.
core::Money money(const char* text) { return *core::Money::parse(QString::fromLatin1(text)); }

const QString Lakhs = "99,99,99,99,999.99";
// Its leftmost group is wider than that of Lakhs, yet the same amount must come out the same: the
// groups to the right set the pattern.
const QString LakhsLeftWide = "9999,99,99,999.99";
const QString Thousands = "99999,999,999.99";
const QString Plain = "0.00";

// Halves round away from zero, so -0.005 becomes -0.01, while -0.004 becomes 0.00 and loses its
// minus sign. The mask's decimals set the precision: "0" turns 0.5 into 1.
TEST(FormatAmount, GroupsAndRoundsByTheMask) {
  const struct {
    const char* amount;
    QString mask;
    const char* expected;
  } cases[] = {
      {"12345678.905", Lakhs, "1,23,45,678.91"},
      {"12345678.905", LakhsLeftWide, "1,23,45,678.91"},
      {"-1234.5", Lakhs, "-1,234.50"},
      {"1234567.5", Thousands, "1,234,567.50"},
      {"1234567.5", Plain, "1234567.50"},
      {"0", Lakhs, "0.00"},
      {"0", Plain, "0.00"},
      {"-0.005", Plain, "-0.01"},
      {"-0.004", Plain, "0.00"},
      {"0.5", "0", "1"},
      {"999.995", Thousands, "1,000.00"},
      {"123456789012.5", Thousands, "123,456,789,012.50"},  // wider than the mask, never cut
      {"123456789012", Lakhs, "1,23,45,67,89,012.00"},
      {"12.3456", "0.0000", "12.3456"},
      {"1234.5", "9,999.99", "1,234.50"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(clsUtility::FormatAmount(money(c.amount), c.mask), c.expected)
        << c.amount << " " << c.mask.toStdString();
}

// The crore count has no unit above it, so 1000000000 reads as One Hundred Crore. Paise are
// rounded first: 11.005 becomes 11.01 and reads One Paise.
TEST(AmountInWords, ReadsCroreAndLakhWithPaise) {
  const struct {
    const char* amount;
    const char* expected;
  } cases[] = {
      {"0", "Zero Only"},
      {"1234.50", "One Thousand Two Hundred Thirty Four and Fifty Paise Only"},
      {"12345678", "One Crore Twenty Three Lakh Forty Five Thousand Six Hundred Seventy Eight Only"},
      {"0.75", "Seventy Five Paise Only"},
      {"-15", "Minus Fifteen Only"},
      {"100000", "One Lakh Only"},
      {"1000000000", "One Hundred Crore Only"},
      {"11.005", "Eleven and One Paise Only"},
      {"219", "Two Hundred Nineteen Only"},
  };
  for (const auto& c : cases) EXPECT_EQ(clsUtility::AmountInWords(money(c.amount), 0), c.expected);
}

TEST(AmountInWords, StyleOneReadsMillions) {
  EXPECT_EQ(clsUtility::AmountInWords(money("12345678"), 1),
            "Twelve Million Three Hundred Forty Five Thousand Six Hundred Seventy Eight Only");
}

}  // namespace
