/*
 * Checks an exact money amount held as a 64-bit count of ten-thousandths, so 1.5 has the raw value
 * 15000. Most cases are tables of text that the strict parser turns into amounts, which are then
 * rounded, formatted, added or divided and compared with a result written out by hand. The
 * rounding rule differs by operation, and ties such as 10.125 tell the rules apart. The two ends
 * of the 64-bit range are tested as well, where a result that does not fit must throw instead of
 * wrapping round.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Money.h"

using namespace core;

namespace {

// The text must be one that parse accepts, because the optional is dereferenced without a check.
Money m(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

}  // namespace

// An empty raw value means the text must be refused. Spaces are allowed around a number but not
// inside it, and the negative end reaches one ten-thousandth further than the positive one.
TEST(Money, ParsesStrictText) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> raw;
  } cases[] = {
      {"0", 0},        {"-150", -1500000}, {" 1.5", 15000},   {"1.5 ", 15000},     {"+2", 20000},
      {"12.3456", 123456}, {".5", 5000},   {"5.", 50000},     {"-0.0001", -1},
      {"12abc", std::nullopt}, {"", std::nullopt}, {" ", std::nullopt}, {".", std::nullopt},
      {"-", std::nullopt},     {"1.23456", std::nullopt},  // a fifth decimal is refused
      {"1.2.3", std::nullopt}, {"1 000", std::nullopt},    {"1,5", std::nullopt}, {"1e3", std::nullopt},
      {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
      {"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
      {"922337203685477.5808", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Money> parsed = Money::parse(QString::fromLatin1(c.text));
    // A mismatch ends the test here, so below this line c.raw holds a value whenever parsed does.
    ASSERT_EQ(parsed.has_value(), c.raw.has_value());
    if (parsed) {
      EXPECT_EQ(parsed->raw(), *c.raw);
    }
  }
}

TEST(Money, NumericTextRoundsExtraDecimalsHalfToEven) {
  struct Case {
    const char* text;
    std::int64_t raw;
  } cases[] = {
      {"12.5000", 125000},  {"1.00005", 10000},  {"1.00015", 10002}, {"1.000050001", 10001},
      {"-1.00005", -10000}, {"-1.00015", -10002}, {"0.00004999", 0},  {"7", 70000},
  };
  for (const Case& c : cases) EXPECT_EQ(Money::parseNumeric(QString::fromLatin1(c.text))->raw(), c.raw) << c.text;
  EXPECT_FALSE(Money::parseNumeric("NaN"));
  EXPECT_FALSE(Money::parseNumeric("12abc"));
}

TEST(Money, RoundsByTheNamedRule) {
  struct Case {
    const char* value;
    int places;
    const char* halfEven;
    const char* halfAway;
  } cases[] = {
      {"2.5", 0, "2", "3"},         {"3.5", 0, "4", "4"},         {"-2.5", 0, "-2", "-3"},
      {"-3.5", 0, "-4", "-4"},      {"0.005", 2, "0", "0.01"},    {"10.125", 2, "10.12", "10.13"},
      {"10.135", 2, "10.14", "10.14"}, {"10.1251", 2, "10.13", "10.13"}, {"-0.005", 2, "0", "-0.01"},
      {"1.2344", 3, "1.234", "1.234"}, {"1.2345", 4, "1.2345", "1.2345"}, {"0.4999", 0, "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " to " + std::to_string(c.places));
    EXPECT_EQ(m(c.value).roundHalfEven(c.places), m(c.halfEven));
    EXPECT_EQ(m(c.value).roundHalfAway(c.places), m(c.halfAway));
  }
  // An amount has four decimals, so 5 places and -1 places are both refused.
  EXPECT_THROW(m("1").roundHalfEven(5), std::out_of_range);
  EXPECT_THROW(m("1").roundHalfAway(-1), std::out_of_range);
}

// The two-decimal text rounds ties away from zero, and an amount that rounds to nothing loses its
// minus sign: -0.0049 reads 0.00.
TEST(Money, FormatsTwoAndFourDecimals) {
  struct Case {
    const char* value;
    const char* two;
    const char* four;
  } cases[] = {
      {"0", "0.00", "0.0000"},           {"12.5", "12.50", "12.5000"},    {"0.005", "0.01", "0.0050"},
      {"-0.005", "-0.01", "-0.0050"},    {"-0.0049", "0.00", "-0.0049"},  {"10.125", "10.13", "10.1250"},
      {"-1234567.8", "-1234567.80", "-1234567.8000"}, {"0.9999", "1.00", "0.9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(m(c.value).toText2(), QString::fromLatin1(c.two));
    EXPECT_EQ(m(c.value).toText4(), QString::fromLatin1(c.four));
  }
  // The lowest raw value has no positive counterpart in 64 bits, so the text cannot come from
  // simply negating it.
  EXPECT_EQ(Money::fromRaw(std::numeric_limits<std::int64_t>::min()).toText4(), "-922337203685477.5808");
}

TEST(Money, ShortTextKeepsOnlyTheSignificantFractionDigits) {
  const struct {
    const char* value;
    const char* text;
  } cases[] = {{"250", "250"},   {"10.5", "10.5"},     {"-2", "-2"},   {"0.0001", "0.0001"},
               {"0", "0"},       {"-0.25", "-0.25"},   {"1234567.891", "1234567.891"},
               // Zeros of the whole part stay, and so do zeros inside the fraction.
               {"1000", "1000"}, {"-10.01", "-10.01"}, {"200.0500", "200.05"}};
  for (const auto& c : cases) {
    EXPECT_EQ(m(c.value).toShortText(), c.text) << c.value;
  }
  EXPECT_EQ(Money::fromRaw(std::numeric_limits<std::int64_t>::min()).toShortText(), "-922337203685477.5808");
}

// Ten times 0.1 is ten times 1000 raw, exactly 10000; the same sum in binary floating point falls
// just short of 1. The total relies on a default Money being zero.
TEST(Money, ArithmeticIsExact) {
  Money total;
  for (int i = 0; i < 10; ++i) total += m("0.1");
  EXPECT_EQ(total, m("1"));
  EXPECT_EQ(m("10") - m("10.0001"), m("-0.0001"));
  EXPECT_EQ(m("2.5").times(3), m("7.5"));
  EXPECT_EQ(m("-4.25").abs(), m("4.25"));
  EXPECT_EQ(Money::fromUnits(-150), m("-150"));
  EXPECT_LT(m("-1"), m("0.0001"));
}

TEST(Money, ArithmeticRefusesOverflow) {
  const Money max = Money::fromRaw(std::numeric_limits<std::int64_t>::max());
  const Money min = Money::fromRaw(std::numeric_limits<std::int64_t>::min());
  EXPECT_THROW(max + Money::fromRaw(1), MoneyOverflow);
  EXPECT_THROW(min - Money::fromRaw(1), MoneyOverflow);
  EXPECT_THROW(-min, MoneyOverflow);
  EXPECT_THROW(min.abs(), MoneyOverflow);
  EXPECT_THROW(max.times(2), MoneyOverflow);
  // This many units times 10000 is about ten times the largest raw value.
  EXPECT_THROW(Money::fromUnits(std::numeric_limits<std::int64_t>::max() / 1000), MoneyOverflow);
  // Rounding 922337203685477.5807 up to whole units would need ...478, which is beyond the range.
  EXPECT_THROW(max.roundHalfAway(0), MoneyOverflow);
  Money sum = max;
  EXPECT_THROW(sum += max, MoneyOverflow);
  EXPECT_EQ(sum, max);  // a refused sum leaves the amount as it was
}

// The sign follows the division and ties move away from zero: 0.05 in 2 parts is 0.025 and gives
// 0.03, and -0.05 gives -0.03.
TEST(Money, DividesIntoPartsToCentsHalfAwayFromZero) {
  struct Case {
    const char* amount;
    std::int64_t parts;
    const char* expected;
  } cases[] = {
      {"12000", 100, "120.00"}, {"12000", 7, "1714.29"}, {"11000", 30, "366.67"},
      {"0.05", 2, "0.03"},      {"-0.05", 2, "-0.03"},   {"10", -4, "-2.50"},
      {"0", 3, "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(m(c.amount).dividedToCents(c.parts).toText4(), m(c.expected).toText4());
  }
  // Division by zero is reported with the same exception as an overflow.
  EXPECT_THROW(m("1").dividedToCents(0), MoneyOverflow);
  // The extremes round to whole cents inside the range.
  EXPECT_EQ(Money::fromRaw(std::numeric_limits<std::int64_t>::min()).dividedToCents(1).raw(),
            std::numeric_limits<std::int64_t>::min() + 8);
  // Cents are multiples of 100 raw, so a magnitude ending in 5808 rounds to 5800. Here the exact
  // quotient is one above the maximum, yet the rounded one fits and must not throw.
  EXPECT_EQ(Money::fromRaw(std::numeric_limits<std::int64_t>::min()).dividedToCents(-1).raw(),
            std::numeric_limits<std::int64_t>::max() - 7);
}

TEST(Money, WholeQuotientRoundsHalfToEvenOrTruncates) {
  struct Case {
    const char* amount;
    const char* divisor;
    std::int64_t halfEven, truncated;
  } cases[] = {
      {"12000", "500", 24, 24}, {"12000", "960", 12, 12}, {"12000", "800", 15, 15},
      {"1000", "400", 2, 2},    {"1100", "80", 14, 13},   {"3300", "366.6667", 9, 8},
      {"-1100", "80", -14, -13}, {"0.0001", "0.0002", 0, 0}, {"0.0003", "0.0002", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << " / " << c.divisor);
    EXPECT_EQ(m(c.amount).quotientHalfEven(m(c.divisor)), c.halfEven);
    EXPECT_EQ(m(c.amount).quotientTruncated(m(c.divisor)), c.truncated);
  }
  EXPECT_THROW(m("1").quotientHalfEven(Money()), MoneyOverflow);
  EXPECT_THROW(m("1").quotientTruncated(Money()), MoneyOverflow);
  const Money lowest = Money::fromRaw(std::numeric_limits<std::int64_t>::min());
  // Dividing by raw -1 flips the sign of the lowest value, which is one more than 64 bits can
  // hold.
  EXPECT_THROW(lowest.quotientTruncated(Money::fromRaw(-1)), MoneyOverflow);
  EXPECT_THROW(lowest.quotientHalfEven(Money::fromRaw(-1)), MoneyOverflow);
}
