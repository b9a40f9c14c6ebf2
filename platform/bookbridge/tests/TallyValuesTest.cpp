// The value texts written into the import files.
#include <gtest/gtest.h>
#include <QDate>
#include "tally_values.h"

using namespace bookbridge;

// The last case is day 0 of the day numbers, so 0 has to be written as a date like any later day;
// 29 February covers a leap day.
TEST(TallyValues, DatesAreYearMonthDayDigits) {
  const struct {
    QDate date;
    const char* text;
  } cases[] = {{QDate(2024, 4, 1), "20240401"}, {QDate(2025, 3, 31), "20250331"}, {QDate(2024, 2, 29), "20240229"},
               {QDate(1899, 12, 30), "18991230"}};
  for (const auto& c : cases) EXPECT_EQ(dateText(core::toDayNumber(c.date)), QLatin1String(c.text)) << c.text;
}

TEST(TallyValues, FlagsAreYesOrNo) {
  EXPECT_EQ(flagText(true), QStringLiteral("Yes"));
  EXPECT_EQ(flagText(false), QStringLiteral("No"));
}

TEST(TallyValues, AmountsKeepTwoToFourDecimalsAndTheirSign) {
  const struct {
    // Ten-thousandths of a unit: 5000000 is 500.00 and -101250 is -10.125. Zeros are dropped only
    // from the third and fourth decimals, so -5000 stays "-0.50", with its sign although the whole
    // part is 0.
    std::int64_t raw;
    const char* text;
  } cases[] = {{5000000, "500.00"},      {-101250, "-10.125"},   {0, "0.00"},         {1, "0.0001"},
               {-1, "-0.0001"},          {123456789, "12345.6789"}, {-5000, "-0.50"}, {10000000000000, "1000000000.00"},
               {1234500, "123.45"},      {-1234510, "-123.451"}};
  for (const auto& c : cases) EXPECT_EQ(amountText(core::Money::fromRaw(c.raw)), QLatin1String(c.text)) << c.text;
}

TEST(TallyValues, CharactersXmlCannotCarryAreDroppedAndTheRestKept) {
  // The two halves of one UTF-16 surrogate pair: high then low encodes U+1F600, while either half
  // alone, or the two reversed, is no character.
  const QChar high(char16_t(0xD83D)), low(char16_t(0xDE00));
  const struct {
    // Markup characters come back unescaped, so xmlSafe only filters. Below U+0020, XML 1.0 allows
    // just tab, line feed and carriage return.
    QString in;
    QString out;
  } cases[] = {
      {QStringLiteral("Cash & <Bank> \"A\""), QStringLiteral("Cash & <Bank> \"A\"")},
      {QStringLiteral("a\tb\nc\rd"), QStringLiteral("a\tb\nc\rd")},
      {QStringLiteral("a") + QChar(0x01) + QChar(0x1F) + QChar(0x0B) + QStringLiteral("b"), QStringLiteral("ab")},
      {QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral("y"), QStringLiteral("xy")},
      {QString(high) + low, QString(high) + low},                         // a pair is one character
      {QStringLiteral("a") + high + QStringLiteral("b"), QStringLiteral("ab")},  // lone high surrogate
      {QStringLiteral("a") + low + high, QStringLiteral("a")},                  // reversed pair
      {QStringLiteral("Tamil \u0BA4\u0BAE\u0BBF"), QStringLiteral("Tamil \u0BA4\u0BAE\u0BBF")},
  };
  for (const auto& c : cases) EXPECT_EQ(xmlSafe(c.in), c.out) << c.in.toStdString();
}
