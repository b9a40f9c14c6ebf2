/*
 * Checks how ProgBar turns a given number into the whole value from 0 to 100 it shows, and that a
 * new value is seen at once.
 */
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

#include "ProgBar.h"
#include "test_forms.h"

namespace vorn {
namespace {

TEST(ProgBar, ValuesAreClampedAndNotANumberGivesZero) {
  ProgBar bar;
  // Infinity gives 0 like not-a-number, not the upper limit.
  const std::pair<double, int> cases[] = {
      {150, 100}, {-5, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {42.4, 42}, {std::numeric_limits<double>::infinity(), 0}};
  for (const auto& [given, shown] : cases) {
    bar.setValue(given);
    EXPECT_EQ(bar.value(), shown) << given;
  }
}

TEST(ProgBar, TheValueIsPaintedWithoutRunningTheEventLoop) {
  QWidget form;
  auto* bar = new ProgBar(&form);
  bar->setGeometry(0, 0, 200, 20);
  ASSERT_TRUE(testing::showActive(form));
  bar->setValue(0);
  const QImage empty = bar->grab().toImage();
  bar->setValue(100);  // no processEvents between: the bar must already show it
  const QImage full = bar->grab().toImage();
  // Pixel 150 of 200 is bare at 0 and covered at 100.
  EXPECT_NE(empty.pixel(150, 10), full.pixel(150, 10));
}

}  // namespace
}  // namespace vorn
