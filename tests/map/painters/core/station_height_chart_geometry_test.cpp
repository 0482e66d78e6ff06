#include "map/painters/core/station_height_chart_geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::map {
namespace {

TEST(StationHeightChartGeometry, PlotAreaKeepsItsMarginsAndAPixel) {
  const auto plot = heightChartPlot(400, 300);
  EXPECT_EQ(plot.left, 58);
  EXPECT_EQ(plot.top, 12);
  EXPECT_EQ(plot.right, 388);
  EXPECT_EQ(plot.bottom, 258);
  const auto tiny = heightChartPlot(20, 10);
  EXPECT_EQ(tiny.width(), 1);
  EXPECT_EQ(tiny.height(), 1);
}

TEST(StationHeightChartGeometry, NiceAxisSteps) {
  const struct {
    double raw, step;
  } cases[] = {{0.013, 0.01}, {0.02, 0.02}, {0.04, 0.05}, {0.6, 0.5}, {0.8, 1},  {1.4, 1},   {2.9, 2},
               {2.99, 2},     {3, 5},       {6.9, 5},     {7, 10},   {35, 50}, {45, 50},   {120, 100},
               {0, 1},        {-3, 1},      {std::numeric_limits<double>::infinity(), 1},
               {std::numeric_limits<double>::quiet_NaN(), 1}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(niceAxisStep(c.raw), c.step) << c.raw;
}

TEST(StationHeightChartGeometry, HeightAxisPadsAndSnaps) {
  // 410..420 km over 246 px with 10 px labels: floor(246 / 28) = 8 → 6 lines;
  // step 10/6 → 2; limits 410 − 0.6 and 420 + 0.6 snapped to 408 and 422.
  const auto axis = heightChartAxis(410, 420, 246, 10);
  EXPECT_DOUBLE_EQ(axis.step, 2);
  EXPECT_DOUBLE_EQ(axis.minimum, 408);
  EXPECT_DOUBLE_EQ(axis.maximum, 422);
  EXPECT_EQ(axis.decimals, 0);
  // A flat line still spans 0.1 km; small steps get one decimal; at least 2 lines.
  const auto flat = heightChartAxis(415, 415, 40, 10);
  EXPECT_DOUBLE_EQ(flat.step, 0.05);
  EXPECT_EQ(flat.decimals, 1);
  EXPECT_LE(flat.minimum, 415 - 0.006);
  EXPECT_GE(flat.maximum, 415 + 0.006);
  // Large labels thin the lines: max(2.6 × 20, 28) = 52 px each.
  EXPECT_DOUBLE_EQ(heightChartAxis(400, 430, 260, 20).step, 5);  // 5 lines, 30 / 5 = 6 → 5
}

TEST(StationHeightChartGeometry, TimeIntervalsStayWithinThreeToSeven) {
  EXPECT_EQ(heightChartTimeIntervals(100), 3);
  EXPECT_EQ(heightChartTimeIntervals(420), 4);
  EXPECT_EQ(heightChartTimeIntervals(2000), 7);
}

}  // namespace
}  // namespace orvane::map
