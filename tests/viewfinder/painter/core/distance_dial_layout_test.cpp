#include "viewfinder/painter/core/distance_dial_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::viewfinder {
namespace {

constexpr double kStep = 8.0 / 43;

TEST(DistanceDialLayout, TheValueIsTheClampedDistanceInWholeUnits) {
  const struct {
    double metres;
    bool us;
    const char* text;
  } cases[] = {
      {0.5, false, "1"},        {0.5, true, "3"},          {1, false, "1"},        {20000, false, "12000"},
      {20000, true, "39370"},   {12000, false, "12000"},   {100, true, "328"},     {2.5, false, "3"},
      {1234.4, false, "1234"},  {-5, false, "1"},          {std::numeric_limits<double>::quiet_NaN(), false, "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(distanceDialValueText(c.metres, c.us), c.text) << c.metres << " " << c.us;
  EXPECT_STREQ(distanceDialUnitText(false), "m");
  EXPECT_STREQ(distanceDialUnitText(true), "ft");
}

TEST(DistanceDialLayout, TicksNeedADialMoreThanFortyPixelsTallerThanWide) {
  // ln d = 10.265625 steps: ticks sit 16 px apart at (0.265625 − j) × 16 px
  // below the centre, the nearest outside the 20 px gap at 20.25 px.
  const double metres = std::exp(kStep * 10.265625);
  EXPECT_TRUE(distanceDialTicks(metres, 40, 80).empty());  // 40 px taller: no ladder
  const auto ticks = distanceDialTicks(metres, 40, 81);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_NEAR(ticks[0].y, 40.5 + 20.25, 1e-9);
  // w = 0.25 / 0.5, c = 0.25.
  EXPECT_NEAR(ticks[0].opacity, 0.7 * 0.25 + 0.3, 1e-12);
  EXPECT_NEAR(ticks[0].lineWidth, 0.25 * 0.9 + 1.3, 1e-12);
  EXPECT_NEAR(ticks[0].halfLength, (18 * 0.25 + 6) / 2, 1e-12);
}

TEST(DistanceDialLayout, TheLadderFillsTheSpanSixteenPixelsApart) {
  const double width = 40;
  const double height = 240;  // span 100
  const double metres = std::exp(kStep * 30);  // a tick would sit on the centre
  const auto ticks = distanceDialTicks(metres, width, height);
  // 32, 48, 64, 80, 96 px on both sides; 16 px lies in the gap, 112 px beyond the span.
  ASSERT_EQ(ticks.size(), 10u);
  for (std::size_t i = 0; i + 1 < ticks.size(); ++i) {
    const double gap = ticks[i].y - ticks[i + 1].y;
    EXPECT_TRUE(std::fabs(gap - 16) < 1e-6 || std::fabs(gap - 64) < 1e-6) << gap;  // 64: across the centre
  }
  for (const DistanceDialTick& tick : ticks) {
    const double offset = std::fabs(tick.y - height / 2);
    EXPECT_GE(offset, 20);
    EXPECT_LE(offset, 100);
    const double c = std::pow(1 - (offset - 20) / 80, 2);
    EXPECT_NEAR(tick.opacity, std::clamp(0.7 * c + 0.3, 0.3, 1.0), 1e-9);
    EXPECT_NEAR(tick.halfLength, (18 * c + 6) / 2, 1e-9);
  }
  // The ladder slides with the distance: one step of e^(8/43) moves it 16 px.
  const auto slid = distanceDialTicks(std::exp(kStep * 31), width, height);
  ASSERT_EQ(slid.size(), ticks.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(slid[i].y, ticks[i].y, 1e-6);
  // Out-of-range distances draw the ladder of the nearest end.
  EXPECT_EQ(distanceDialTicks(20000, width, height), distanceDialTicks(12000, width, height));
  EXPECT_EQ(distanceDialTicks(0.2, width, height), distanceDialTicks(1, width, height));
}


TEST(DistanceDialLayout, ADragScalesTheDistanceAndSnapsToNearPresets) {
  const double ft400 = 400 * 0.3048;
  const struct {
    double start;
    double drag;
    bool us;
    double expected;
  } cases[] = {
      {1000, 0, false, 1000},
      {1000, -86, false, 1000 * std::exp(1.0)},  // up by 86 px: × e, no preset within 6 px
      {1000, 86, false, 1000 / std::exp(1.0)},
      {500 * std::exp(5.9 / 86), 0, false, 500},                   // 5.9 px from 500 m: snapped
      {500 * std::exp(6.0 / 86), 0, false, 500 * std::exp(6.0 / 86)},  // 6 px: left
      {500 / std::exp(5.9 / 86), 0, false, 500},                   // below the preset too
      {ft400 * std::exp(3.0 / 86), 0, true, ft400},                // 400 ft with US units
      {ft400 * std::exp(3.0 / 86), 0, false, 120},                 // the same spot is 4.3 px from 120 m
      {10000, -1000, false, 12000},                                // clamped, 15.7 px past 10 km
      {5, 500, false, 1},
      {10000 * std::exp(-5.0 / 86), -10, false, 10000},           // 5 px past 10 km
      {10000 * std::exp(-5.0 / 86), -10, true, 10000 * std::exp(5.0 / 86)},  // no US preset near 10.6 km
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(distanceDialDragValue(c.start, c.drag, c.us), c.expected, 1e-9 * c.expected)
        << c.start << " " << c.drag << " " << c.us;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
