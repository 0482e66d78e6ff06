#include "camera/remote/core/interval_field_choices.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

using Counts = std::vector<std::int64_t>;

TEST(IntervalFieldChoices, FrameCountsArePresetsWithAStoredCountSortedInAndUntilStoppedLast) {
  const struct {
    std::int64_t stored;
    Counts choices;
  } cases[] = {
      {50, {1, 5, 10, 50, 100, 200, 500, 1000, 0}},   {0, {1, 5, 10, 50, 100, 200, 500, 1000, 0}},
      {-3, {1, 5, 10, 50, 100, 200, 500, 1000, 0}},   {250, {1, 5, 10, 50, 100, 200, 250, 500, 1000, 0}},
      {2, {1, 2, 5, 10, 50, 100, 200, 500, 1000, 0}}, {4000, {1, 5, 10, 50, 100, 200, 500, 1000, 4000, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(frameCountChoices(c.stored), c.choices) << c.stored;
}

TEST(IntervalFieldChoices, EachWheelStandsOnItsChoiceForTheSchedulesValue) {
  // Delay: a choice stays, anything else shows 0.
  EXPECT_EQ(delayWheelValue(45), 45);
  EXPECT_EQ(delayWheelValue(600), 600);
  EXPECT_EQ(delayWheelValue(11), 0);
  EXPECT_EQ(delayWheelValue(601), 0);
  // Gap: nearest whole second, half-way to the smaller, within 0..30.
  const std::pair<double, std::int64_t> gaps[] = {{2.5, 2}, {2.51, 3},  {2.49, 2},  {0.4, 0}, {0.5, 0},
                                                  {-1, 0},  {29.5, 29}, {29.6, 30}, {45, 30}, {7, 7}};
  for (const auto& [gap, shown] : gaps) EXPECT_EQ(gapWheelValue(gap), shown) << gap;
  // Exposure: clamped.
  EXPECT_EQ(holdWheelValue(45), 30);
  EXPECT_EQ(holdWheelValue(30), 30);
  EXPECT_EQ(holdWheelValue(-2), 0);
  EXPECT_EQ(holdWheelValue(12), 12);
  // Shots: the count when offered, else the first choice.
  EXPECT_EQ(shotsWheelValue(250, frameCountChoices(250)), 250);
  EXPECT_EQ(shotsWheelValue(-1, frameCountChoices(-1)), 1);
  EXPECT_EQ(shotsWheelValue(0, frameCountChoices(0)), 0);
}

TEST(IntervalFieldChoices, OnlyTheNamedWholeGapsHaveAHint) {
  for (const int hinted : {1, 3, 5, 10, 15, 30, 60}) EXPECT_EQ(gapHintSeconds(hinted), hinted);
  for (const double plain : {0.0, 2.0, 4.0, 20.0, 29.0, 31.0, 120.0, 2.5, 5.01, -5.0}) {
    EXPECT_EQ(gapHintSeconds(plain), std::nullopt) << plain;
  }
}

}  // namespace
}  // namespace orvane::camera
