#include "viewfinder/scene/core/far_band_plan.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace orvane::viewfinder {
namespace {

TEST(FarBandRowCount, CountsFixedStepsThenGrowingOnes) {
  struct Case {
    const char* what;
    double near, far, spacing, growth;
    int rows;
  };
  // By hand: ceil(n) + 1 with n as each comment says.
  const Case cases[] = {
      // ceil(20000 / 92.8) = 216, plus one ring.
      {"no growth", 30000, 50000, 92.8, 0, 217},
      {"a negative growth counts as none", 30000, 50000, 92.8, -0.5, 217},
      // b = 100 / 0.01 = 10000: n = 9000 / 100 + 1 = 91, then ln(10) / ln(1.01) = 231.407 more.
      {"near below the overtaking distance", 1000, 100000, 100, 0.01, 324},
      // n = 1 + ln(5) / ln(1.01) = 162.749.
      {"near beyond it", 20000, 100000, 100, 0.01, 164},
      // n = 4000 / 100 + 1 = 41: the far end never reaches b.
      {"far below it", 1000, 5000, 100, 0.01, 42},
  };
  for (const Case& c : cases) EXPECT_EQ(farBandRowCount(c.near, c.far, c.spacing, c.growth), c.rows) << c.what;
}

TEST(PlanFarBand, WithoutGrowthTheFewestColumnsThatReachTheGridSpacingWin) {
  // 217 rings fit every column count. The column spacing 2 × 0.1 × 50000 /
  // (k − 1) falls to the grid's 92.8 m first at k = 112 (90.09 m; 108 gives
  // 93.46 m); every larger count ties at 92.8 m and loses to 112.
  const FarBandPlan plan = planFarBand(0.1, 92.8, 50000, 30000);
  EXPECT_EQ(plan.columnCount, 112);
  EXPECT_EQ(plan.growth, 0);
  ASSERT_EQ(plan.ringDistances.size(), 217u);
  EXPECT_EQ(plan.ringDistances.front(), 30000);
  EXPECT_NEAR(plan.ringDistances[215], 30000 + 215 * 92.8, 1e-6);
  // 30000 + 216 × 92.8 = 50044.8 is held at the far distance.
  EXPECT_EQ(plan.ringDistances.back(), 50000);
}

TEST(PlanFarBand, AGrowthIsBisectedToTheRowLimitAndTradedAgainstColumns) {
  // 90000 m of 30.9 m steps need 2914 rows, more than even 24 columns allow
  // (2730). At 96 columns the growth that fills 682 rows makes the far step
  // 120000 × 0.00204 = 244.9 m, under the 252.6 m column spacing; at 100
  // columns the far step (255.0 m) is the coarser, so 96 wins.
  const FarBandPlan plan = planFarBand(0.1, 30.9, 120000, 30000);
  ASSERT_EQ(plan.columnCount, 96);
  const int rowLimit = 65535 / 96;
  EXPECT_GT(plan.growth, 0);
  EXPECT_LE(farBandRowCount(30000, 120000, 30.9, plan.growth), rowLimit);
  // The bisection's last upper end: a hair less growth needs one row too many.
  EXPECT_GT(farBandRowCount(30000, 120000, 30.9, plan.growth - 1e-12), rowLimit);
  EXPECT_NEAR(plan.growth, 0.0020407, 1e-7);
}

TEST(PlanFarBand, RingsClimbFromNearToExactlyFarWithinSixteenBitIndices) {
  struct Case {
    double halfAngle, spacing, far, near;
  };
  const Case cases[] = {
      {0.1, 92.8, 50000, 30000},
      {0.1, 30.9, 120000, 30000},
      {0.2, 19.1, 120000, 30000},
      {0.035, 92.8, 40000, 30000},
      // A spacing below 1 m counts as 1 m.
      {0.2, 0.01, 31000, 30000},
      {0.2, 4.8, 120000, 30000},
  };
  for (const Case& c : cases) {
    const FarBandPlan plan = planFarBand(c.halfAngle, c.spacing, c.far, c.near);
    const std::vector<double>& rings = plan.ringDistances;
    ASSERT_GE(rings.size(), 2u);
    EXPECT_EQ(rings.front(), c.near);
    EXPECT_EQ(rings.back(), c.far) << c.spacing;
    for (std::size_t r = 1; r < rings.size(); ++r) {
      EXPECT_GT(rings[r], rings[r - 1]);
      // Each step is the growth of the ring before, at least one spacing (the
      // last one cut at the far distance).
      const double step = std::max(rings[r - 1] * plan.growth, std::max(c.spacing, 1.0));
      if (r + 1 < rings.size()) EXPECT_NEAR(rings[r] - rings[r - 1], step, 1e-6);
    }
    EXPECT_LE(rings.size() * plan.columnCount, 65535u) << c.spacing;
    EXPECT_GE(plan.columnCount, 24);
    EXPECT_LE(plan.columnCount, 256);
    EXPECT_EQ(plan.columnCount % 4, 0);
  }
  const FarBandPlan fine = planFarBand(0.2, 0.01, 31000, 30000);
  const FarBandPlan metre = planFarBand(0.2, 1, 31000, 30000);
  EXPECT_EQ(fine.ringDistances, metre.ringDistances);
  EXPECT_EQ(fine.columnCount, metre.columnCount);
}

TEST(SplitFarBands, CutsAtFortyPercentAndJoinsAThinLastBand) {
  using Bands = std::vector<std::pair<int, int>>;
  struct Case {
    const char* what;
    std::vector<double> rings;
    Bands bands;
  };
  const Case cases[] = {
      {"no ring", {}, {}},
      {"one ring", {30000}, {}},
      {"two rings: one band, never joined", {30000, 31000}, {{0, 1}}},
      // 42001 ≥ 1.4 × 30000 ends the first band; 60000 ≥ 1.4 × 42001 the second;
      // 72000 is more than √1.4 × 60000 = 70992.96, so the last stands.
      {"a thick last band stands", {30000, 42001, 60000, 65000, 72000}, {{0, 1}, {1, 2}, {2, 4}}},
      {"just thick enough", {30000, 42001, 60000, 65000, 70994}, {{0, 1}, {1, 2}, {2, 4}}},
      {"just too thin: joined", {30000, 42001, 60000, 65000, 70992}, {{0, 1}, {1, 4}}},
      {"just past 1.4 ends the band", {30000, 42001, 45000, 60000}, {{0, 1}, {1, 3}}},
      {"just short of 1.4 runs on", {30000, 41999, 45000, 60000}, {{0, 2}, {2, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitFarBands(c.rings), c.bands) << c.what;
}

}  // namespace
}  // namespace orvane::viewfinder
