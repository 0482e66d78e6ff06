/*
 * Checks how humidity columns become the pixels of a curtain image. Plan hours first pick the
 * nearest column in time, levels are then taken relative to the ground, gaps between hours are
 * filled, and the result is sampled on an uneven height scale into RGBA bytes. Each stage is
 * tested alone with columns of constant humidity, so an expected value points back to the column
 * it came from.
 */
#include "weather/range_planner/core/humidity_curtain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "weather/forecast/core/range_hour_scale.h"

namespace orvane::weather {
namespace {

using base::DateTime;

CloudProfile uniform(double humidity, std::vector<double> heights = {0, 12000}) {
  CloudProfile p;
  p.heightsMetres = std::move(heights);
  // The size is read from the profile because `heights` has just been moved from. Cover and
  // heights must have equal length.
  p.cover.assign(p.heightsMetres.size(), humidity);
  return p;
}

ForecastHour hourAt(int hour, int minute = 0) {
  ForecastHour h;
  h.localTime = DateTime::local(2026, 6, 15, hour, minute);
  return h;
}

TEST(HumidityCurtainTest, TheHeightScaleIsInvertedThroughItsPoints) {
  const std::pair<double, double> points[] = {{0, 0}, {0.14, 300}, {0.34, 2000}, {0.53, 3500},
                                              {0.71, 5000}, {0.91, 9000}, {1.0, 12000}};
  // Both directions are checked at the corner points of the scale. Between them it is linear: 0.07
  // is half of 0.14 and so gives half of 300 m. Fractions outside 0 to 1 are held at the ends.
  for (const auto& [fraction, height] : points) {
    EXPECT_NEAR(heightForCurtainFraction(fraction), height, 1e-9) << fraction;
    EXPECT_NEAR(heightFraction(height), fraction, 1e-12) << height;
  }
  EXPECT_NEAR(heightForCurtainFraction(0.07), 150, 1e-9);
  EXPECT_DOUBLE_EQ(heightForCurtainFraction(-1), 0);
  EXPECT_DOUBLE_EQ(heightForCurtainFraction(2), 12000);
}

TEST(HumidityCurtainTest, TheNearestTimeIsTheFirstOfEquallyNearOnes) {
  const std::vector<DateTime> times = {DateTime::local(2026, 6, 15, 20), DateTime::local(2026, 6, 15, 21),
                                       DateTime::local(2026, 6, 15, 22)};
  // 20:30 is 30 minutes from both neighbours and the earlier one wins; a minute later 21:00 is
  // nearer.
  EXPECT_EQ(nearestTimeIndex(times, DateTime::local(2026, 6, 15, 20, 30)), 0u);
  EXPECT_EQ(nearestTimeIndex(times, DateTime::local(2026, 6, 15, 20, 31)), 1u);
  EXPECT_EQ(nearestTimeIndex(times, DateTime::local(2026, 6, 16, 3)), 2u);
  // An empty list also gives 0, so a caller must check for emptiness before using the index.
  EXPECT_EQ(nearestTimeIndex({}, DateTime::local(2026, 6, 15, 20)), 0u);
}

TEST(HumidityCurtainTest, LevelsFarBelowTheGroundAreDropped) {
  CloudProfile column;
  column.heightsMetres = {900, 960, 1000, 2500};
  column.cover = {10, 20, 30, 40};
  const auto above = columnAboveGround(column, 1010);
  ASSERT_TRUE(above);
  EXPECT_EQ(above->heightsMetres, (std::vector<double>{0, 0, 1490}));  // 960 is 50 m below: kept as 0
  EXPECT_EQ(above->cover, (std::vector<double>{20, 30, 40}));
  // The highest level is 200 m. With the ground at 251 it lies 51 m below and nothing is left; at
  // 250 it is exactly 50 m below and still kept.
  EXPECT_FALSE(columnAboveGround(uniform(90, {100, 200}), 251));
  EXPECT_TRUE(columnAboveGround(uniform(90, {100, 200}), 250));
  EXPECT_FALSE(columnAboveGround(std::nullopt, 0));
}

TEST(HumidityCurtainTest, EachPlanHourTakesTheObserversColumnWithinFortyMinutes) {
  PressureProfileSet set;
  set.times = {DateTime::local(2026, 6, 15, 20), DateTime::local(2026, 6, 15, 21)};
  // The outer list runs over points and the inner one over times. The first point is the
  // observer's, so 81 and 82 are expected and 10 would mean the wrong point was read.
  set.columns = {{uniform(81), uniform(82)}, {uniform(10), uniform(10)}};
  set.elevation = 0;
  // 21:40 is exactly 40 minutes from the 21:00 column and still takes it. 21:41 and 19:19 are each
  // 41 minutes from the nearest column and get none.
  const auto columns = overheadColumnsForHours(set, {hourAt(20), hourAt(21, 40), hourAt(21, 41), hourAt(19, 19)});
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[0]->cover.front(), 81);
  EXPECT_EQ(columns[1]->cover.front(), 82);
  EXPECT_FALSE(columns[2]);
  EXPECT_FALSE(columns[3]);
  // Fewer columns than times, no points, no times: no column.
  set.columns = {{uniform(81)}};
  EXPECT_FALSE(overheadColumnsForHours(set, {hourAt(21)})[0]);
  set.columns.clear();
  EXPECT_FALSE(overheadColumnsForHours(set, {hourAt(20)})[0]);
  EXPECT_FALSE(overheadColumnsForHours(PressureProfileSet{}, {hourAt(20)})[0]);
}

TEST(HumidityCurtainTest, AMissingColumnTakesItsNeighboursValues) {
  // Position counts in hours and a column sits at the middle of its stretch, so the missing second
  // hour covers 1 to 2 with its middle at 1.5.
  const std::vector<std::optional<CloudProfile>> columns = {uniform(80), std::nullopt, uniform(100)};
  // Left half of the missing hour's stretch: the previous column unchanged.
  EXPECT_DOUBLE_EQ(*curtainValueAt(columns, 1.25, 500), 80);
  EXPECT_DOUBLE_EQ(*curtainValueAt(columns, 1.49, 500), 80);
  // Right half, from its middle on: the next column.
  EXPECT_DOUBLE_EQ(*curtainValueAt(columns, 1.5, 500), 100);
  EXPECT_DOUBLE_EQ(*curtainValueAt(columns, 1.75, 500), 100);
  // Between two present columns, linear.
  EXPECT_DOUBLE_EQ(*curtainValueAt({uniform(80), uniform(100)}, 1.0, 500), 90);
  EXPECT_DOUBLE_EQ(*curtainValueAt(columns, -3, 500), 80);  // held at the ends
  EXPECT_FALSE(curtainValueAt({std::nullopt, std::nullopt}, 1, 500));
  EXPECT_FALSE(curtainValueAt({}, 1, 500));
}

TEST(HumidityCurtainTest, ThePixelsTurnWhiteFromEightyPercent) {
  struct Case {
    double humidity;
    double opacity;
  };
  // Opacity is 0.9 × ((humidity − 80) / 20)^1.2, held between 0 and 0.9. At 90 that is 0.9 × 0.435
  // = 0.39.
  const Case cases[] = {{79, 0}, {80, 0}, {90, 0.9 * std::pow(0.5, 1.2)}, {100, 0.9}, {120, 0.9}};
  for (const Case& c : cases) {
    const auto pixels = humidityCurtainPixels({uniform(c.humidity)});
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 8);  // one hour
    EXPECT_EQ(pixels->height, 72);
    ASSERT_EQ(pixels->rgba.size(), 8u * 72 * 4);
    // The colour channels are multiplied by the opacity as well, so the bytes are premultiplied
    // and a clear pixel is all zero.
    const std::uint8_t expected[] = {
        static_cast<std::uint8_t>(std::lround(232 * c.opacity)), static_cast<std::uint8_t>(std::lround(236 * c.opacity)),
        static_cast<std::uint8_t>(std::lround(242 * c.opacity)), static_cast<std::uint8_t>(std::lround(255 * c.opacity))};
    for (std::size_t at = 0; at < pixels->rgba.size(); at += 4) {
      ASSERT_EQ(pixels->rgba[at], expected[0]) << c.humidity;
      ASSERT_EQ(pixels->rgba[at + 3], expected[3]) << c.humidity;
    }
    EXPECT_EQ(pixels->rgba[1], expected[1]);
    EXPECT_EQ(pixels->rgba[2], expected[2]);
  }
  EXPECT_EQ(humidityCurtainPixels({uniform(90)})->rgba[3], 100);  // 0.39 × 255
}

TEST(HumidityCurtainTest, TheStripIsEightPixelsAnHourUpTo256AndSampledByHeight) {
  EXPECT_EQ(humidityCurtainPixels(std::vector<std::optional<CloudProfile>>(3, uniform(90)))->width, 24);
  EXPECT_EQ(humidityCurtainPixels(std::vector<std::optional<CloudProfile>>(32, uniform(90)))->width, 256);
  // Forty hours would need 320 pixels; the width stops at 256.
  EXPECT_EQ(humidityCurtainPixels(std::vector<std::optional<CloudProfile>>(40, uniform(90)))->width, 256);
  EXPECT_FALSE(humidityCurtainPixels({}));
  EXPECT_FALSE(humidityCurtainPixels({std::nullopt, std::nullopt}));

  // Humid only below 2 km: the bottom row is white, the top row clear.
  CloudProfile low;
  // Two levels 2 m apart make an almost sharp edge at 2000 m, which is fraction 0.34 of the height
  // scale.
  low.heightsMetres = {0, 1999, 2001, 12000};
  low.cover = {100, 100, 0, 0};
  const auto pixels = humidityCurtainPixels({low});
  const auto alphaAtRow = [&](int row) { return pixels->rgba[static_cast<std::size_t>(row) * 8 * 4 + 3]; };
  EXPECT_EQ(alphaAtRow(71), std::lround(255 * 0.9));
  EXPECT_EQ(alphaAtRow(0), 0);
  // Row 47 samples at fraction 1 - 47.5/72 = 0.340 (just above 2000 m), row 48 just below.
  EXPECT_EQ(alphaAtRow(48), std::lround(255 * 0.9));
  // Row 46 samples at 1 − 46.5/72 = 0.354, about 2112 m, well inside the dry part.
  EXPECT_EQ(alphaAtRow(46), 0);
}

}  // namespace
}  // namespace orvane::weather
