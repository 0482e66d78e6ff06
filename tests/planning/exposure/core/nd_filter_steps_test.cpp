/*
 * These tests cover the list of filter strengths, their labels, the lookup of a stored strength,
 * and the exposure time behind one or two stacked filters. Stops add up across the two filters,
 * and each stop doubles the metered time, so the result is the metered time times 2 to the total
 * stops. Beyond 30 s the result is flagged as bulb.
 */
#include "planning/exposure/core/nd_filter_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::planning {
namespace {

TEST(NdFilterStepsTest, SeventeenStepsFromNoFilterToSixteenStops) {
  const auto& steps = ndFilterOptions();
  ASSERT_EQ(steps.size(), 17u);
  // The index of a step equals its stops, from 0 to 16.
  for (int i = 0; i < 17; ++i) EXPECT_EQ(steps[static_cast<std::size_t>(i)].stops, i);
  // Both calls return the same list object, so a reference to it can be kept.
  EXPECT_EQ(&steps, &ndFilterOptions());
}

TEST(NdFilterStepsTest, LabelsArePowersOfTwo) {
  EXPECT_EQ(ndFilterLabel({0}, "No filter"), "No filter");
  EXPECT_EQ(ndFilterLabel({1}, "-"), "ND2");
  EXPECT_EQ(ndFilterLabel({2}, "-"), "ND4");
  EXPECT_EQ(ndFilterLabel({10}, "-"), "ND1024");
  EXPECT_EQ(ndFilterLabel({16}, "-"), "ND65536");
}

TEST(NdFilterStepsTest, StoredStopsMapOnlyOntoListedSteps) {
  EXPECT_EQ(ndOptionForStops(10), NdFilterOption{10});
  EXPECT_EQ(ndOptionForStops(0), NdFilterOption{0});
  EXPECT_EQ(ndOptionForStops(16), NdFilterOption{16});
  EXPECT_FALSE(ndOptionForStops(17));
  EXPECT_FALSE(ndOptionForStops(20));
  EXPECT_FALSE(ndOptionForStops(-1));
  EXPECT_FALSE(ndOptionForStops(std::nullopt));
}

TEST(NdFilterStepsTest, TenStopsOnAMeteredEighthOfAHundredth) {
  const auto figures = ndExposureFigures(0.008, {10}, {0});
  EXPECT_EQ(figures.totalStops, 10);
  // 0.008 s × 2^10 = 8.192 s, which lies nearest to the 8 s rung.
  EXPECT_DOUBLE_EQ(figures.seconds, 8.192);
  EXPECT_DOUBLE_EQ(figures.nearestSeconds, 8);
  EXPECT_FALSE(figures.bulb);
  EXPECT_EQ(ndExactSecondsText(figures.seconds), "8.19 s");
}

TEST(NdFilterStepsTest, StackedFiltersPastThirtySecondsNeedBulb) {
  const auto figures = ndExposureFigures(1.0 / 60, {10}, {6});
  EXPECT_EQ(figures.totalStops, 16);
  // 10 + 6 stops multiply by 65536, and 65536 / 60 = 1092.27 s.
  EXPECT_NEAR(figures.seconds, 1092.27, 0.005);
  EXPECT_TRUE(figures.bulb);
  EXPECT_EQ(ndExactSecondsText(figures.seconds), "1092 s");
  // 30 s itself is still on the ladder, just above it is bulb.
  EXPECT_FALSE(ndExposureFigures(30, {0}, {0}).bulb);
  // One stop doubles 15.01 s to 30.02 s, just over the limit.
  EXPECT_TRUE(ndExposureFigures(15.01, {1}, {0}).bulb);
}

TEST(NdFilterStepsTest, NoFilterKeepsTheMeteredTime) {
  const auto figures = ndExposureFigures(1.0 / 4000, {0}, {0});
  EXPECT_EQ(figures.totalStops, 0);
  EXPECT_DOUBLE_EQ(figures.seconds, 1.0 / 4000);
  EXPECT_EQ(ndExactSecondsText(figures.seconds), "0.00 s");
  // The number of decimals is chosen from the unrounded value: 9.999 is below 10, so it keeps two
  // decimals even though it rounds up to 10.00.
  EXPECT_EQ(ndExactSecondsText(9.999), "10.00 s");
  EXPECT_EQ(ndExactSecondsText(10), "10 s");
}

TEST(NdFilterOption, EqualWhenTheStopsAre) {
  const std::vector<NdFilterOption>& options = ndFilterOptions();
  ASSERT_EQ(options.size(), 17u);
  for (int a = 0; a <= 16; ++a) {
    for (int b = 0; b <= 16; ++b) EXPECT_EQ(options[a] == NdFilterOption{b}, a == b) << a << " " << b;
  }
}

}  // namespace
}  // namespace orvane::planning
