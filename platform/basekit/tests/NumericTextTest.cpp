/*
 * Checks that numbers are read from the start of a typed text, as exact money with four decimals
 * and as a double, and that text without a leading number gives zero.
 */
#include <gtest/gtest.h>
#include "numeric_text.h"

namespace {

TEST(NumericText, ReadsTheNumberTheTextBeginsWith) {
  const struct {
    const char* text;
    // A tie at the fifth decimal goes to the even neighbour: 0.00005 becomes 0.0000 and 0.00015
    // becomes 0.0002, while the double keeps the fifth decimal.
    const char* money;  // as toText4
    double value;
  } cases[] = {
      {"12.5", "12.5000", 12.5},
      {"  150", "150.0000", 150},
      {"-150", "-150.0000", -150},
      {"+7.25", "7.2500", 7.25},
      {"12.5 kg", "12.5000", 12.5},
      {"1,234", "1.0000", 1},
      {".5", "0.5000", 0.5},
      {"3.", "3.0000", 3},
      {"1.2.3", "1.2000", 1.2},
      {"abc", "0.0000", 0},
      {"", "0.0000", 0},
      {"-", "0.0000", 0},
      {"- 5", "0.0000", 0},
      {"x12", "0.0000", 0},
      {"0.00005", "0.0000", 0.00005},   // fifth decimal: half to even
      {"0.00015", "0.0002", 0.00015},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(basekit::numericMoney(text).toText4(), QString::fromLatin1(c.money)) << c.text;
    EXPECT_DOUBLE_EQ(basekit::numericValue(text), c.value) << c.text;
  }
}

TEST(NumericText, MoneyKeepsEveryDigitOfALargeAmount) {
  // Nineteen digits are more than a double can hold, so money cannot pass through one on the way.
  EXPECT_EQ(basekit::numericMoney("123456789012345.6789").toText4(), "123456789012345.6789");
  EXPECT_THROW(basekit::numericMoney("99999999999999999999"), core::MoneyOverflow);
}

}  // namespace
