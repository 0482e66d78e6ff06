/*
 * Checks how a chart window moves over a run of state vectors and which vector is selected. Each
 * window test builds a synthetic ephemeris with one vector per 4 minutes, so an expected index is
 * the hours from the start times 15. Most tests then call resetChartWindow to set the window and
 * selection before driving the gesture calls, which change that same state. Finger positions are
 * pixels in a 470-pixel chart and reach times through chartFraction.
 */
#include "aerospace/satellites/core/station_height_chart_window.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::aerospace {
namespace {

constexpr double kStart = 1'714'564'800'000;  // 2024-05-01T12:00Z
constexpr double kStep = 240'000;            // 4-minute vectors

// Vectors every 4 minutes over `hours`, at a radius that rises 1 km per vector.
std::shared_ptr<const std::vector<OemStateVector>> ephemeris(double hours) {
  auto vectors = std::make_shared<std::vector<OemStateVector>>();
  // Both ends are included: 1 hour gives 16 vectors and 120 hours give 1801, the last at index
  // 1800.
  const int count = static_cast<int>(hours * 15) + 1;
  for (int i = 0; i < count; ++i) {
    const auto epoch = base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(kStart + i * kStep), true);
    vectors->push_back({epoch, 6371.0088 + 400 + i, 0, 0, 3, 4, 0});
  }
  return vectors;
}

TEST(StationHeightChartWindow, DerivedValuesOfAVector) {
  const OemStateVector v{base::DateTime::fromMicrosecondsSinceEpoch(1'500, true), 3000, 4000, 6000, 1, 2, 2};
  EXPECT_NEAR(orbitAltitudeKm(v.x, v.y, v.z), std::sqrt(9e6 + 16e6 + 36e6) - 6371.0088, 1e-9);
  EXPECT_DOUBLE_EQ(vectorSpeedKmPerSecond(v), 3);
  EXPECT_EQ(vectorTimeMs(v), 1);  // rounded down to the millisecond
}

TEST(StationHeightChartWindow, OpensOnTwelveHoursAroundNowOrTheWholeSpan) {
  StationHeightChartWindow five(ephemeris(120));
  // The extra second keeps now off a vector: the nearest is still 48 × 15 = 720, while the window
  // is centred on now itself.
  const double now = kStart + 48 * 3'600'000.0 + 1000;
  five.resetChartWindow(now);
  EXPECT_DOUBLE_EQ(five.windowEnd() - five.windowStart(), 43'200'000);
  EXPECT_DOUBLE_EQ(five.windowStart(), now - 21'600'000);
  EXPECT_EQ(five.selectedIndex(), 720u);
  // The height limits cover the whole ephemeris, not the visible window. The window opens at about
  // 42 h, where the height is already near 1030 km, yet the minimum stays at the first vector's
  // 400.
  EXPECT_DOUBLE_EQ(five.minimumHeightKm(), 400);
  EXPECT_NEAR(five.maximumHeightKm(), 400 + 1800, 1e-9);

  StationHeightChartWindow eight(ephemeris(8));
  // Eight hours are less than the twelve of a normal window, so the window becomes the span itself
  // wherever now lies in it.
  eight.resetChartWindow(kStart + 3'600'000);
  EXPECT_DOUBLE_EQ(eight.windowStart(), kStart);
  EXPECT_DOUBLE_EQ(eight.windowEnd(), kStart + 8 * 3'600'000.0);
}

TEST(StationHeightChartWindow, NowOutsideTheEphemerisPinsAnEnd) {
  StationHeightChartWindow w(ephemeris(120));
  w.resetChartWindow(kStart - 1e9);
  EXPECT_DOUBLE_EQ(w.windowStart(), kStart);
  EXPECT_EQ(w.selectedIndex(), 0u);
  w.resetChartWindow(kStart + 1e10);
  EXPECT_DOUBLE_EQ(w.windowEnd(), kStart + 120 * 3'600'000.0);
  EXPECT_EQ(w.selectedIndex(), w.vectors()->size() - 1);
}

TEST(StationHeightChartWindow, NearestVectorTiesGoEarlier) {
  StationHeightChartWindow w(ephemeris(1));
  EXPECT_EQ(w.nearestVectorIndex(kStart - 5), 0u);
  // Half a step is 120,000 ms from both neighbours and goes to index 0; one millisecond more tips
  // it to index 1. Times before the first or after the last vector clamp to that end.
  EXPECT_EQ(w.nearestVectorIndex(kStart + kStep / 2), 0u);
  EXPECT_EQ(w.nearestVectorIndex(kStart + kStep / 2 + 1), 1u);
  EXPECT_EQ(w.nearestVectorIndex(kStart + kStep), 1u);
  EXPECT_EQ(w.nearestVectorIndex(kStart + 1e12), 15u);
}

TEST(StationHeightChartWindow, ChartFractionSkipsTheMargins) {
  EXPECT_DOUBLE_EQ(StationHeightChartWindow::chartFraction(0, 470), 0);
  EXPECT_DOUBLE_EQ(StationHeightChartWindow::chartFraction(58, 470), 0);
  // The plot starts at x = 58 and reaches its middle at 258, so it is 400 pixels wide and ends at
  // 458. Positions beyond either edge clamp to 0 or 1.
  EXPECT_DOUBLE_EQ(StationHeightChartWindow::chartFraction(258, 470), 0.5);
  EXPECT_DOUBLE_EQ(StationHeightChartWindow::chartFraction(465, 470), 1);
  EXPECT_DOUBLE_EQ(StationHeightChartWindow::chartFraction(60, 10), 1);  // narrower than the margins
}

TEST(StationHeightChartWindow, OneFingerInspectsIncludingTheMargins) {
  StationHeightChartWindow w(ephemeris(8));
  w.resetChartWindow(kStart + 4 * 3'600'000.0);
  // The reset selected index 60, four hours in, so this touch changes the selection and returns
  // true.
  EXPECT_TRUE(w.gestureStart(1, 10, 470));  // left margin: the window's start
  EXPECT_EQ(w.selectedIndex(), 0u);
  EXPECT_FALSE(w.gestureUpdate(1, 20, 1, 470));  // same vector: no rebuild
  EXPECT_TRUE(w.gestureUpdate(1, 469, 1, 470));  // right margin: the window's end
  EXPECT_EQ(w.selectedIndex(), 120u);
  w.gestureEnd();
}

TEST(StationHeightChartWindow, TwoFingersZoomAroundTheAnchorWithinLimits) {
  StationHeightChartWindow w(ephemeris(120));
  const double now = kStart + 48 * 3'600'000.0;
  w.resetChartWindow(now);
  const double width = 470;
  EXPECT_FALSE(w.gestureStart(2, 258, width));
  // Spreading to twice the distance halves the window around the time under the fingers.
  ASSERT_TRUE(w.gestureUpdate(2, 258, 1, width));
  // With the plot's middle at x = 258, the time under the fingers is the window's centre. It is
  // taken before the zoom, to be compared with the centre afterwards.
  const double anchor = w.windowStart() + 0.5 * (w.windowEnd() - w.windowStart());
  ASSERT_TRUE(w.gestureUpdate(2, 258, 2, width));
  EXPECT_DOUBLE_EQ(w.windowEnd() - w.windowStart(), 21'600'000);
  EXPECT_DOUBLE_EQ(w.windowStart() + 0.5 * (w.windowEnd() - w.windowStart()), anchor);
  EXPECT_TRUE(w.zooming());
  // One finger while zooming does not inspect.
  EXPECT_FALSE(w.gestureUpdate(1, 60, 2, width));
  // Spreading far never goes below 30 minutes.
  w.gestureUpdate(2, 258, 1000, width);
  // Even the opening 12 hours divided by 1000 would leave only about 43 seconds, so the lower
  // limit decides the width.
  EXPECT_DOUBLE_EQ(w.windowEnd() - w.windowStart(), 1'800'000);
  // Pinching far never goes beyond the whole span, nor out of the ephemeris.
  w.gestureUpdate(2, 258, 0.0001, width);
  EXPECT_DOUBLE_EQ(w.windowStart(), kStart);
  EXPECT_DOUBLE_EQ(w.windowEnd(), kStart + 120 * 3'600'000.0);
  w.gestureEnd();
  EXPECT_FALSE(w.zooming());

  // Panning: a new gesture moved toward the end stops at the last vector.
  w.resetChartWindow(kStart + 119 * 3'600'000.0);
  w.gestureUpdate(2, 100, 1, width);
  w.gestureUpdate(2, 60, 1, width);
  EXPECT_DOUBLE_EQ(w.windowEnd(), kStart + 120 * 3'600'000.0);
}

TEST(StationHeightChartWindow, ResetRestoresTheInitialWindow) {
  StationHeightChartWindow w(ephemeris(120));
  const double now = kStart + 10 * 3'600'000.0;
  w.resetChartWindow(now);
  const double start = w.windowStart();
  const std::size_t selected = w.selectedIndex();
  w.gestureUpdate(2, 200, 1, 470);
  w.gestureUpdate(2, 300, 3, 470);
  w.gestureEnd();
  // This gesture is left open and moves the selection, so the reset has to restore window and
  // selection without a gestureEnd before it.
  w.gestureStart(1, 400, 470);
  w.resetChartWindow(now);
  EXPECT_DOUBLE_EQ(w.windowStart(), start);
  EXPECT_EQ(w.selectedIndex(), selected);
}

TEST(StationHeightChartWindow, FewerThanTwoVectorsIsAProgrammingError) {
  // The vector holds one value-initialised element. A single time spans nothing, so the
  // constructor refuses it rather than leaving a window of zero width.
  EXPECT_THROW(StationHeightChartWindow(std::make_shared<const std::vector<OemStateVector>>(1)), std::invalid_argument);
}

}  // namespace
}  // namespace orvane::aerospace
