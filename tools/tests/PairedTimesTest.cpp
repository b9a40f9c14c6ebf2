#include <gtest/gtest.h>
#include "paired_times.h"

namespace {

TEST(PairedTimesTest, PairedRatioIsTheMedianOfTheRatiosTakenTogether) {
  struct Case {
    std::vector<double> times, against;
    double ratio;
  };
  const Case cases[] = {
      // the second pair's slow spell falls on both times and leaves its ratio alone
      {{10, 30, 12}, {5, 15, 4}, 2},
      {{10, 20}, {0, 10}, 2},   // a zero time has no ratio
      {{10, 20, 30}, {10}, 1},  // only the pairs both series have
      {{}, {}, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(devtools::pairedRatio(c.times, c.against), c.ratio);
}

}  // namespace
