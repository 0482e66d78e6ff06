#include "viewfinder/page/core/focus_slider_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::viewfinder {
namespace {

constexpr double kHeight = 206;

TEST(FocusSliderRulesTest, TapsAboveTheMiddleFocusFartherAndAtOrBelowItNearer) {
  const FocusSliderGestures slider;
  EXPECT_DOUBLE_EQ(*slider.tap(10, 5, kHeight), 12.5);
  EXPECT_DOUBLE_EQ(*slider.tap(10, 102.9, kHeight), 12.5);
  EXPECT_DOUBLE_EQ(*slider.tap(10, 103, kHeight), 8);
  EXPECT_DOUBLE_EQ(*slider.tap(10, 200, kHeight), 8);
  // Without a usable distance a tap starts from 10 m.
  for (const double current :
       {0.0, -3.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_DOUBLE_EQ(*slider.tap(current, 5, kHeight), 12.5) << current;
  }
  EXPECT_EQ(slider.tap(10, 5, 0), std::nullopt);
}

TEST(FocusSliderRulesTest, RepeatedTapsStopAtTheNearestAndFarthestFocus) {
  const FocusSliderGestures slider;
  double far = 10;
  double near = 10;
  for (int i = 0; i < 200; ++i) {
    far = *slider.tap(far, 1, kHeight);
    near = *slider.tap(near, kHeight - 1, kHeight);
  }
  EXPECT_EQ(far, 1000000);
  EXPECT_EQ(near, 0.05);
  EXPECT_EQ(*slider.tap(0.05, kHeight - 1, kHeight), 0.05);
  EXPECT_EQ(*slider.tap(999999, 1, kHeight), 1000000);
}

TEST(FocusSliderRulesTest, ADragScalesTheDistanceFromWhereItStarted) {
  FocusSliderGestures slider;
  slider.dragStart(10);
  EXPECT_TRUE(slider.dragging());
  // 150 px up: e^3.9, about 49.4 times; the thumb follows a seventh of it.
  EXPECT_NEAR(slider.dragUpdate(-150), 10 * 49.402, 0.01);
  EXPECT_NEAR(slider.thumbShift(), -150.0 / 7, 1e-12);
  // 300 px up in all: about 2440 times.
  EXPECT_NEAR(slider.dragUpdate(-150), 10 * 2440.6, 0.5);
  // Back down past the start: nearer than where it began.
  EXPECT_NEAR(slider.dragUpdate(450), 10 * std::exp(-3.9), 1e-9);
  EXPECT_EQ(slider.dragUpdate(10000), 0.05);
  EXPECT_TRUE(slider.dragEnd());
  EXPECT_FALSE(slider.dragging());
  EXPECT_EQ(slider.offset(), 0);
  EXPECT_EQ(slider.thumbShift(), 0);
  EXPECT_FALSE(slider.dragEnd());
  // A drag from an unusable distance starts at 10 m.
  slider.dragStart(std::numeric_limits<double>::infinity());
  EXPECT_EQ(slider.base(), 10);
  EXPECT_EQ(slider.dragUpdate(0), 10);
}

}  // namespace
}  // namespace orvane::viewfinder
