#include "home/date_time/strip/core/strip_gestures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "home/date_time/strip/core/altitude_chart_geometry.h"

namespace orvane::home {
namespace {

TEST(StripGestures, DecidesTheDragDirectionAfterTwelvePixels) {
  struct Case {
    double dx, dy;
    StripDragAxis axis;
  };
  const Case cases[] = {
      {10, 0, StripDragAxis::undecided},   {-11.9, 0, StripDragAxis::undecided}, {12, 0, StripDragAxis::horizontal},
      {9, 8, StripDragAxis::horizontal},   {8, 9, StripDragAxis::vertical},      {0, -12, StripDragAxis::vertical},
      {-12, 12, StripDragAxis::horizontal},
  };
  for (const Case& c : cases) EXPECT_EQ(decideDragAxis(c.dx, c.dy), c.axis) << c.dx << "," << c.dy;
}

TEST(StripGestures, CalendarDragStepsWholeCellsAtHalfACell) {
  struct Case {
    double offset, dx;
    double expectedOffset;
    std::int64_t units;
  };
  const Case cases[] = {
      {0, -19, 0.475, 0},
      {0, -21, -0.475, 1},
      {0, 21, 0.475, -1},
      {0, -70, -0.25, 2},
      {0.4, 4, 0.3, 0},
  };
  for (const Case& c : cases) {
    const CoarseOffsetStep step = accumulateCoarseOffset(c.offset, c.dx, 40);
    EXPECT_EQ(step.units, c.units) << c.dx;
    EXPECT_GT(step.offset, -0.5);
    EXPECT_LT(step.offset, 0.5);
  }
  const CoarseOffsetStep oneDay = accumulateCoarseOffset(0, -21, 40);
  EXPECT_NEAR(oneDay.offset, -0.475, 1e-12);
  EXPECT_NEAR(accumulateCoarseOffset(0, -19, 40).offset, 0.475, 1e-12);
}

TEST(StripGestures, ScrubMovesAgainstTheFinger) {
  // 100 px right on a 400 px block in the 12 h window: 3 h earlier.
  EXPECT_EQ(scrubDeltaMs(100, 400, 12 * 3600 * 1000), -3 * 3600 * 1000);
  EXPECT_EQ(scrubDeltaMs(-100, 400, 12 * 3600 * 1000), 3 * 3600 * 1000);
  // A zero width counts as 1 px.
  EXPECT_EQ(scrubDeltaMs(1, 0, 1000), -1000);
  EXPECT_EQ(scrubDeltaMs(1, 3, 1000), -333);
}

TEST(StripGestures, FlingTravelsAboutPointThreeSecondsOfVelocity) {
  double total = 0;
  double last = 0;
  for (int i = 1; i <= 900; ++i) {
    const double t = i / 900.0;
    total += flingMovement(1000, t, last);
    last = t;
  }
  EXPECT_NEAR(total, 300, 1);
  EXPECT_EQ(flingMovement(1000, 1, 0.9), 0);
}

TEST(StripGestures, TapsAndPinchesChangeTheModeByOne) {
  struct TapCase {
    double x;
    std::optional<int> delta;
  };
  const TapCase taps[] = {{44, std::nullopt}, {45, 1}, {199.9, 1}, {200, -1}, {355, -1}, {356, std::nullopt}};
  for (const TapCase& c : taps) EXPECT_EQ(tapModeDelta(c.x, 400), c.delta) << c.x;
  EXPECT_EQ(pinchModeDelta(1.5), -1);
  EXPECT_EQ(pinchModeDelta(1.18), -1);
  EXPECT_EQ(pinchModeDelta(1.1), std::nullopt);
  EXPECT_EQ(pinchModeDelta(0.85), std::nullopt);
  EXPECT_EQ(pinchModeDelta(0.8), 1);
  EXPECT_EQ(shiftedModeIndex(0, -1), 0);
  EXPECT_EQ(shiftedModeIndex(5, 1), 5);
  EXPECT_EQ(shiftedModeIndex(2, -1), 1);
  EXPECT_EQ(modeTransitionStartScale(2, 1), 0.82);
  EXPECT_EQ(modeTransitionStartScale(2, 3), 1.18);
  EXPECT_DOUBLE_EQ(modeTransitionScale(0.82, 0), 0.82);
  EXPECT_DOUBLE_EQ(modeTransitionScale(0.82, 1), 1);
  EXPECT_DOUBLE_EQ(modeTransitionOpacity(0), 0.3);
  EXPECT_DOUBLE_EQ(modeTransitionOpacity(1), 1);
}

TEST(AltitudeChartGeometry, SplitsCurvesAtTheHorizon) {
  const double horizon = 50;
  // From above to below between samples: cut exactly at the horizon.
  const HorizonSplit rising = splitAtHorizon({ChartPoint{0, 40}, ChartPoint{10, 60}}, horizon);
  ASSERT_EQ(rising.above.size(), 1u);
  ASSERT_EQ(rising.below.size(), 1u);
  EXPECT_EQ(rising.above[0], (std::vector<ChartPoint>{{0, 40}, {5, 50}}));
  EXPECT_EQ(rising.below[0], (std::vector<ChartPoint>{{5, 50}, {10, 60}}));
  // A point on the horizon counts as above: no cut, the segment goes by its middle.
  const HorizonSplit touching = splitAtHorizon({ChartPoint{0, 40}, ChartPoint{10, 50}, ChartPoint{20, 40}}, horizon);
  EXPECT_TRUE(touching.below.empty());
  ASSERT_EQ(touching.above.size(), 1u);
  EXPECT_EQ(touching.above[0].size(), 3u);
  // A gap ends the piece: no segment joins across it.
  const HorizonSplit gap = splitAtHorizon(
      {ChartPoint{0, 10}, ChartPoint{10, 10}, std::nullopt, ChartPoint{30, 10}, ChartPoint{40, 10}}, horizon);
  EXPECT_EQ(gap.above.size(), 2u);
  // Below, then above again: three contours, each continuing its path.
  const HorizonSplit dip =
      splitAtHorizon({ChartPoint{0, 40}, ChartPoint{10, 60}, ChartPoint{20, 70}, ChartPoint{30, 40}}, horizon);
  EXPECT_EQ(dip.above.size(), 2u);
  ASSERT_EQ(dip.below.size(), 1u);
  EXPECT_EQ(dip.below[0].size(), 4u);
}

TEST(AltitudeChartGeometry, DashesStartEverySevenPixels) {
  const auto dashes = dashContour({{0, 0}, {10, 0}, {10, 10}}, 4, 7);
  // Length 20: dashes at 0, 7 (crossing the corner), 14.
  ASSERT_EQ(dashes.size(), 3u);
  EXPECT_EQ(dashes[0], (std::vector<ChartPoint>{{0, 0}, {4, 0}}));
  EXPECT_EQ(dashes[1], (std::vector<ChartPoint>{{7, 0}, {10, 0}, {10, 1}}));
  EXPECT_EQ(dashes[2], (std::vector<ChartPoint>{{10, 4}, {10, 8}}));
  // The last dash is cut at the end.
  const auto cut = dashContour({{0, 0}, {9, 0}}, 4, 7);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[1], (std::vector<ChartPoint>{{7, 0}, {9, 0}}));
  EXPECT_TRUE(dashContour({{0, 0}}, 4, 7).empty());
}

TEST(AltitudeChartGeometry, LabelsMoveClearOfTheAreaToAvoid) {
  const ChartRect sun{100, 40, 60, 14};
  struct Case {
    ChartRect label;
    double top;
  };
  const Case cases[] = {
      {{100, 80, 60, 14}, 80},  // apart
      {{100, 30, 60, 14}, 24},  // nearer above: bottom 2 px over the top
      {{100, 45, 60, 14}, 56},  // nearer below: top 2 px under the bottom
      {{100, 40, 60, 14}, 24},  // a tie goes above
      {{100, 56, 60, 14}, 56},  // touching the grown area's edge is apart
      {{40, 45, 57, 14}, 45},   // beside it
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(placeLabelClear(c.label, sun).top, c.top) << c.label.top;
  EXPECT_DOUBLE_EQ(placeLabelClear({100, 45, 60, 14}, std::nullopt).top, 45);
  // An undefined coordinate counts as overlapping.
  const ChartRect nan{100, std::nan(""), 60, 14};
  EXPECT_TRUE(std::isnan(placeLabelClear({100, 45, 60, 14}, nan).top));
  EXPECT_DOUBLE_EQ(chartAltitudeY(0, 83), 4 + 75.0 / 2);
  EXPECT_DOUBLE_EQ(chartAltitudeY(90, 83), 4);
  EXPECT_DOUBLE_EQ(chartAltitudeY(-90, 83), 79);
}

}  // namespace
}  // namespace orvane::home
