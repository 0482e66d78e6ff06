/*
 * Checks the optics and slider arithmetic for choosing a focus distance, and the map zoom that
 * shows it. Focal length and circle of confusion are in millimetres, distances in metres, and
 * infinity is a valid focus and far limit.
 */
#include "map/pins/core/depth_of_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::map {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(DepthOfField, FocusInsideTheHyperfocalDistance) {
  // The hyperfocal distance is 35 * 35 / (8 * 0.03) + 35 = 5139.17 mm. The far limit divides by
  // that minus the focus distance, so it is finite just for a focus below it.
  const auto dof = computeDepthOfField(35, 8, 0.03, 3);
  EXPECT_NEAR(dof.hyperfocalM, 5.13917, 1e-4);
  EXPECT_NEAR(dof.nearM, 3.0 * (5139.1667 - 35) / (5139.1667 + 3000 - 70), 1e-4);
  EXPECT_NEAR(dof.farM, 3.0 * (5139.1667 - 35) / (5139.1667 - 3000), 1e-4);
}

TEST(DepthOfField, FocusBeyondTheHyperfocalDistanceIsSharpToInfinity) {
  const auto dof = computeDepthOfField(35, 8, 0.03, 10);
  EXPECT_NEAR(dof.hyperfocalM * 1000, 5139.2, 0.05);
  EXPECT_NEAR(dof.nearM, 3.39, 0.005);
  EXPECT_EQ(dof.farM, kInf);
}

TEST(DepthOfField, FocusAtInfinityPutsTheNearLimitAtTheHyperfocalDistance) {
  // In the near formula above, an infinite focus would give infinity over infinity, which is NaN.
  const auto dof = computeDepthOfField(50, 2.8, 0.03, kInf);
  EXPECT_DOUBLE_EQ(dof.nearM, dof.hyperfocalM);
  EXPECT_EQ(dof.farM, kInf);
}

// The slider multiplies its base by exp(3.9 * position), and the result is kept within 0.1 to
// 100000 m.
TEST(DepthOfField, FocusSliderScalesExponentially) {
  EXPECT_NEAR(focusSliderDistance(10, 1), 10 * std::exp(3.9), 1e-9);  // about 494 m
  EXPECT_NEAR(focusSliderDistance(10, -1), 10 * std::exp(-3.9), 1e-9);  // about 0.2 m
  EXPECT_DOUBLE_EQ(focusSliderDistance(10, 0), 10);
  EXPECT_DOUBLE_EQ(focusSliderDistance(0.01, -1), 0.1);
  EXPECT_DOUBLE_EQ(focusSliderDistance(90000, 1), 100000);
}

TEST(DepthOfField, FocusSliderBase) {
  EXPECT_DOUBLE_EQ(focusSliderBase(7, 5), 7);
  EXPECT_DOUBLE_EQ(focusSliderBase(kInf, 5), 5);
  EXPECT_DOUBLE_EQ(focusSliderBase(kInf, 0), 10);
  EXPECT_DOUBLE_EQ(focusSliderBase(kInf, NAN), 10);
}

TEST(DepthOfField, ZoomToShowADistance) {
  // Three times the distance fills the 800 pixels; 156543.03392 is the metres per pixel at the
  // equator at zoom 0. Results stay within 1 to 21, and at latitude 60 the zoom is one lower.
  EXPECT_NEAR(*zoomToShowDistance(0, 1000, 800), std::log2(156543.03392 * 800 / 3000), 1e-9);
  EXPECT_NEAR(*zoomToShowDistance(0, 1000, 800), 15.35, 0.01);
  EXPECT_DOUBLE_EQ(*zoomToShowDistance(0, 10, 800), 21);
  EXPECT_DOUBLE_EQ(*zoomToShowDistance(0, 1e9, 800), 1);
  EXPECT_NEAR(*zoomToShowDistance(60, 1000, 800), std::log2(0.5 * 156543.03392 * 800 / 3000), 1e-9);
  EXPECT_FALSE(zoomToShowDistance(0, kInf, 800));
  EXPECT_FALSE(zoomToShowDistance(0, 0, 800));
  EXPECT_FALSE(zoomToShowDistance(0, -5, 800));
  EXPECT_FALSE(zoomToShowDistance(0, 1000, 0));
}

}  // namespace
}  // namespace orvane::map
