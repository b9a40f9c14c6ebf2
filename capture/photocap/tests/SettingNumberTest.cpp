// Setting texts read as numbers and as the window's back colour.
#include <optional>
#include <gtest/gtest.h>
#include "setting_number.h"

namespace {

struct NumberCase {
  const char* text;
  // Empty means the number does not fit in 32 bits; text without any number gives 0 instead.
  std::optional<qint32> number;
};

TEST(SettingNumberTest, ReadsTheLeadingNumberOrHexadecimalDigits) {
  // Eight hexadecimal digits fill all 32 bits and the top one becomes the sign, so &HFFFFFFFF is
  // -1, while a ninth significant digit overflows. Decimal text must fit the signed range:
  // 2147483647 passes and 2147483648 does not.
  const NumberCase cases[] = {
      {"123", 123},
      {"  -500", -500},
      {"+7", 7},
      {"12abc", 12},
      {"2.5", 2},   // halves to even
      {"3.5", 4},
      {"-2.5", -2},
      {".5", 0},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"&H404040", 0x404040},
      {"&H404040&", 0x404040},
      {"&hff", 255},
      {"&H00FF00", 0xFF00},
      {"&H", 0},
      {"&HFFFFFFFF", -1},
      {"&H80000005", qint32(0x80000005u)},
      {"&H123456789", std::nullopt},
      {"2147483647", 2147483647},
      {"-2147483648", qint32(-2147483647 - 1)},
      {"2147483648", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const NumberCase& c : cases)
    EXPECT_EQ(photocap::settingNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

struct ColourCase {
  const char* text;
  QColor colour;
};

TEST(SettingNumberTest, BackColourTakesPlainAndSystemColoursElseTheDefault) {
  const QColor defaultGrey(0x40, 0x40, 0x40);
  // &H404040 is the grey by its own value. The last three rows fall back to it: one is above
  // &HFFFFFF, one is negative without being a system colour, and one does not fit in 32 bits.
  const ColourCase cases[] = {
      {"&H00FF00", QColor(0, 255, 0)},
      {"&H0000FF", QColor(255, 0, 0)},  // blue, green, red from the high byte down
      {"123", QColor(123, 0, 0)},
      {"abc", QColor(0, 0, 0)},
      {"&H404040", defaultGrey},
      {"&H1000000", defaultGrey},
      {"-1", defaultGrey},
      {"99999999999", defaultGrey},
  };
  for (const ColourCase& c : cases)
    EXPECT_EQ(photocap::backColourFromSetting(QString::fromLatin1(c.text)), c.colour) << c.text;
}

TEST(SettingNumberTest, SystemColourComesFromThePalette) {
  // The actual colour depends on the palette in use, so the test asks only for a valid one that is
  // not the default.
  EXPECT_TRUE(photocap::backColourFromSetting(QStringLiteral("&H8000000F")).isValid());
  EXPECT_NE(photocap::backColourFromSetting(QStringLiteral("&H8000000F")),
            QColor(0x40, 0x40, 0x40));
}

}  // namespace
