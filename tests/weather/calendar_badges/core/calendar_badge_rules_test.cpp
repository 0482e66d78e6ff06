/*
 * Checks the plain rules behind the calendar badges with tables of values: cloud levels, fog
 * codes, Kp texts and indicator thresholds. They need no widgets, and most cases sit on or just
 * beside a bound, where a wrong comparison would show.
 */
#include "weather/calendar_badges/core/calendar_badge_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace orvane::weather {
namespace {

TEST(CalendarBadgeRules, CloudLevelsChangeAtTheirLowerBounds) {
  struct Case {
    double cover;
    int level;
  };
  // A bound belongs to the clearer side's neighbour: 19.99 is level 3 and 20 is already level 2.
  // NaN has no place in any range and must end at level 0.
  const Case cases[] = {{0, 3},  {19.99, 3}, {20, 2},  {44.9, 2}, {45, 1},
                        {74.9, 1}, {75, 0},   {100, 0}, {std::nan(""), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cover);
    EXPECT_EQ(cloudLevel(c.cover), c.level);
  }
  EXPECT_EQ(cloudLevelColour(3), 0xFF4F9DFFu);
  EXPECT_EQ(cloudLevelColour(2), 0xFF7FB3E0u);
  EXPECT_EQ(cloudLevelColour(1), 0xFFAAB4C0u);
  EXPECT_EQ(cloudLevelColour(0), 0xFF6B7280u);
  EXPECT_EQ(cloudCategoryKey(3), "text_clear");
  EXPECT_EQ(cloudCategoryKey(2), "text_partly_cloudy");
  EXPECT_EQ(cloudCategoryKey(1), "text_cloudy");
  EXPECT_EQ(cloudCategoryKey(0), "text_overcast");
  // A level outside 0 to 3 falls back to overcast.
  EXPECT_EQ(cloudCategoryKey(7), "text_overcast");
}

TEST(CalendarBadgeRules, FogIsShownFromTheCloudCover) {
  struct Case {
    int code;
    std::optional<double> cover;
    int shown;
  };
  // Only fog codes 45 and 48 give way to the cover: 10 becomes 0, 59.9 becomes 2 and 60 becomes 3.
  // Without a cover fog stays, and code 3 stays even at a cover of 5.
  const Case cases[] = {{45, 30, 2}, {48, 10, 0}, {45, 59.9, 2}, {48, 60, 3}, {45, std::nullopt, 45},
                        {3, 5, 3},   {61, 90, 61}, {0, 100, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(shownWeatherCode(c.code, c.cover), c.shown);
  }
}

TEST(CalendarBadgeRules, KpValuesKeepOneDecimalOnlyWhenNotWhole) {
  // Rounding comes before the test for a whole number, so 4.96 turns into 5.0 and loses its
  // decimal.
  EXPECT_EQ(formatKpValue(4.96), "5");
  EXPECT_EQ(formatKpValue(5.33), "5.3");
  EXPECT_EQ(formatKpValue(0), "0");
  EXPECT_EQ(formatKpValue(2.67), "2.7");
  EXPECT_EQ(formatKpValue(9), "9");
}

TEST(CalendarBadgeRules, TheStrongestKpSampleSkipsAbsentOnes) {
  EXPECT_EQ(maxKpSample({3.0, 5.0, 5.0}), 5.0);
  EXPECT_EQ(maxKpSample({std::nullopt, 2.3, std::nullopt, 1.0}), 2.3);
  EXPECT_EQ(maxKpSample({std::nullopt, 0.0}), 0.0) << "a present 0 is a sample";
  EXPECT_EQ(maxKpSample({std::nullopt, std::nullopt}), std::nullopt);
  EXPECT_EQ(maxKpSample({}), std::nullopt);
}

TEST(CalendarBadgeRules, IndicatorsLightAtTheirThresholds) {
  // 120 lights the second mark but not the third, and 240 lights the third, so reaching a
  // threshold is enough.
  EXPECT_EQ(litIndicators(120, kDarkMinuteThresholds), (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(litIndicators(29, kDarkMinuteThresholds), (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(litIndicators(240, kDarkMinuteThresholds), (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(litIndicators(19, kMilkyWayMinuteThresholds), (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(litIndicators(90, kMilkyWayMinuteThresholds), (std::array<bool, 3>{true, true, false}));
}

}  // namespace
}  // namespace orvane::weather
