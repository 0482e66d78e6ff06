/*
 * Pins down how forecast hours become plot geometry and axis text. Heights map to a fraction of
 * the plot through fixed points, and the freezing-level curve uses that same mapping, so a change
 * to the points moves both expectations. Rain and snowfall become stacked bars, and the dew point
 * spread becomes a cloud base text. Absent values matter throughout: they give no bar, a dash or a
 * gap in the curve.
 */
#include "weather/forecast/core/range_hour_scale.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

ForecastHour wet(std::optional<double> rain, std::optional<double> precipitation = std::nullopt,
                 std::optional<double> snowfall = std::nullopt) {
  ForecastHour h;
  h.rain = rain;
  h.precipitation = precipitation;
  h.snowfall = snowfall;
  return h;
}

TEST(RangeHourScaleTest, HeightFractionThroughItsPoints) {
  // The last three rows test what lies between and beyond the points: 150 is halfway from 0 to 300
  // and gives half of 0.14, while −50 and 15000 are held at 0 and 1.
  const std::pair<double, double> table[] = {{0, 0},       {300, 0.14},  {2000, 0.34}, {3500, 0.53}, {5000, 0.71},
                                             {9000, 0.91}, {12000, 1.0}, {150, 0.07},  {-50, 0},     {15000, 1.0}};
  for (const auto& [h, f] : table) EXPECT_NEAR(heightFraction(h), f, 1e-12) << h;
}

TEST(RangeHourScaleTest, AxisHeightsAndTheirLabels) {
  std::vector<std::string> metric, us;
  for (double h : axisHeights(false)) metric.push_back(formatHeightTick(h, false));
  for (double h : axisHeights(true)) us.push_back(formatHeightTick(h, true));
  EXPECT_EQ(metric, (std::vector<std::string>{"0 m", "300 m", "2 km", "3.5 km", "5 km", "9 km"}));
  EXPECT_EQ(us, (std::vector<std::string>{"0 ft", "1000 ft", "6500 ft", "11.5k ft", "16.5k ft", "30k ft"}));
  // Heights stay in metres even for US units; only the label is in feet, so the 1000 ft tick is
  // 304.8.
  EXPECT_NEAR(axisHeights(true)[1], 304.8, 1e-9);
}

TEST(RangeHourScaleTest, PrecipitationBars) {
  EXPECT_TRUE(precipitationBar(wet(0.04), 100).empty());
  // The hour's total stands in for tiny parts: the smallest bar is 2 px.
  const auto tiny = precipitationBar(wet(0.04, 0.06), 100);
  ASSERT_EQ(tiny.size(), 1u);
  EXPECT_EQ(tiny[0].kind, PrecipitationKind::rain);
  EXPECT_DOUBLE_EQ(tiny[0].height, 2);
  const auto heavy = precipitationBar(wet(10), 100);
  ASSERT_EQ(heavy.size(), 1u);
  EXPECT_DOUBLE_EQ(heavy[0].height, 18);
  // Equal parts split one bar of 0.8 × 18 = 14.4 px into 7.2 px each, rain first.
  const auto mixed = precipitationBar(wet(2, std::nullopt, 2), 100);
  ASSERT_EQ(mixed.size(), 2u);
  EXPECT_EQ(mixed[1].kind, PrecipitationKind::snowfall);
  EXPECT_DOUBLE_EQ(mixed[0].height, 0.8 * 18 / 2);
  EXPECT_DOUBLE_EQ(mixed[1].height, 0.8 * 18 / 2);
}

TEST(RangeHourScaleTest, CloudBaseFromTheDewPointSpread) {
  ForecastHour h;
  h.temperature = 15;
  h.dewPoint = 9;
  h.cloudLow = 20;
  // A spread of 15 − 9 = 6 degrees at 125 m per degree gives 750 m.
  EXPECT_EQ(estimatedCloudBaseText(h, false), "750");
  EXPECT_EQ(estimatedCloudBaseText(h, true), "2500");  // 2460.6 ft
  h.cloudLow = 19;
  EXPECT_EQ(estimatedCloudBaseText(h, false), "–");
  h.cloudLow = 60;
  h.dewPoint = 16;  // a dew point above the temperature gives ground level
  EXPECT_EQ(estimatedCloudBaseText(h, false), "0");
  h.dewPoint.reset();
  EXPECT_EQ(estimatedCloudBaseText(h, false), "–");
  EXPECT_EQ(estimatedCloudBaseText(std::nullopt, false), "–");
}

TEST(RangeHourScaleTest, FreezingLevelBreaksAtMissingHours) {
  ForecastHour low, high, level;
  low.freezingLevelHeight = 200;
  high.freezingLevelHeight = 14000;
  level.freezingLevelHeight = 2500;
  const std::vector<std::optional<ForecastHour>> hours = {low, high, std::nullopt, level, ForecastHour{}, level};
  const auto pieces = freezingLevelPieces(hours, 500, 600, 100);
  // Both an absent hour and an hour without a freezing level end a piece, leaving {low, high},
  // {level} and {level}. Six hours over 600 px put the first point at 50, the middle of its slot.
  ASSERT_EQ(pieces.size(), 3u);
  ASSERT_EQ(pieces[0].size(), 2u);
  EXPECT_DOUBLE_EQ(pieces[0][0].first, 50);
  EXPECT_DOUBLE_EQ(pieces[0][0].second, 100);  // below the ground: the bottom edge
  EXPECT_DOUBLE_EQ(pieces[0][1].second, 0);    // above 12 km: the top edge
  EXPECT_EQ(pieces[1].size(), 1u);
  EXPECT_NEAR(pieces[1][0].second, (1 - 0.34) * 100, 1e-9);
  EXPECT_TRUE(freezingLevelPieces({}, 0, 100, 100).empty());
}

}  // namespace
}  // namespace orvane::weather
