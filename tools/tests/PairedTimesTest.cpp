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

TEST(PairedTimesTest, GrowthIsJudgedAgainstTheFloorsGrowthInTheSameRun) {
  struct Case {
    std::vector<double> small, large, floorSmall, floorLarge;
    double member, floor;
    bool within;
  };
  const Case cases[] = {
      // fifteen times for ten times the rows is fine when the floor grows fourteen times
      {{10, 10, 10}, {150, 150, 150}, {5, 5, 5}, {70, 70, 70}, 15, 14, true},
      // exactly 1.25 times the floor's growth is still within
      {{10}, {125}, {1}, {10}, 12.5, 10, true},
      {{10}, {126}, {1}, {10}, 12.6, 10, false},
      // a slow spell on the larger book's second round hits member and floor alike
      {{10, 10, 10}, {100, 300, 100}, {10, 10, 10}, {100, 300, 100}, 10, 10, true},
      // no floor times: nothing to judge against, never within
      {{10}, {100}, {}, {}, 10, 0, false},
  };
  for (const Case& c : cases) {
    const devtools::Growth g = devtools::pairedGrowth(c.small, c.large, c.floorSmall, c.floorLarge);
    EXPECT_DOUBLE_EQ(g.member, c.member);
    EXPECT_DOUBLE_EQ(g.floor, c.floor);
    EXPECT_EQ(g.within(), c.within);
  }
}

}  // namespace
