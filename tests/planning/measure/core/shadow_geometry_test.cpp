/*
 * Checks the conversion between an object's height and its shadow on sloping ground, in both
 * directions. The height is the shadow length times the sum of the tangents of sun elevation and
 * slope, and the length is the height divided by that sum. A length tolerance and half a degree of
 * sun elevation give the height its range. The last tests cover the advice for a low or high sun
 * and the direction of the shadow.
 */
#include "planning/measure/core/shadow_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

TEST(ShadowGeometry, HeightWithRange) {
  const struct {
    double slope, length, sun, value, low, high;
  } cases[] = {
      {0, 10, 45, 10, 9.532, 10.481},
      {0, 20, 30, 11.547, 10.976, 12.134},
      // Rising ground adds its tangent.
      {5, 20, 30, 13.297, 12.673, 13.937},
  };
  for (const auto& c : cases) {
    // For 10 m at 45° the tolerance is 0.3 m: 9.7 × tan 44.5° = 9.532 and 10.3 × tan 45.5° =
    // 10.481.
    const auto r = heightFromShadow(c.slope, c.length, shadowLengthTolerance(c.length), c.sun);
    ASSERT_TRUE(r && r->low && r->high) << c.length;
    EXPECT_NEAR(r->value, c.value, 1e-3);
    EXPECT_NEAR(*r->low, c.low, 1e-3);
    EXPECT_NEAR(*r->high, c.high, 1e-3);
  }
}

TEST(ShadowGeometry, CandidatesStayInRange) {
  // A 0.1 m shadow: the short candidate is 0.001 m, not negative.
  const auto tiny = heightFromShadow(0, 0.1, shadowLengthTolerance(0.1), 45);
  ASSERT_TRUE(tiny && tiny->low);
  EXPECT_NEAR(*tiny->low, 0.001 * std::tan(44.5 * M_PI / 180), 1e-9);
  // Near the zenith the upper elevation is held at 89.999°.
  const auto steep = heightFromShadow(0, 1, 0.2, 89.8);
  // 89.8° + 0.5° would pass 90°, where the tangent turns negative and the upper bound would fall
  // below the value.
  ASSERT_TRUE(steep && steep->high);
  EXPECT_NEAR(*steep->high, 1.2 * std::tan(89.999 * M_PI / 180), 1e-6);
}

// At slope −25° and sun 20° the tangents sum to 0.364 − 0.466, below zero: the ground falls away
// faster than the sun's rays.
TEST(ShadowGeometry, NoRealShadow) {
  const struct {
    double slope, length, sun;
  } cases[] = {{-25, 10, 20}, {90, 10, 30}, {-90, 10, 30}, {0, 0, 30}, {0, -1, 30}, {0, 10, 0}, {0, 10, 90}};
  for (const auto& c : cases) {
    EXPECT_FALSE(heightFromShadow(c.slope, c.length, 0.3, c.sun)) << c.slope << " " << c.length << " " << c.sun;
  }
  EXPECT_FALSE(shadowLengthFromHeight(-25, 30, 20));
  EXPECT_FALSE(shadowLengthFromHeight(0, 0, 30));
  EXPECT_FALSE(shadowLengthFromHeight(0, 30, 90));
}

TEST(ShadowGeometry, ShadowLength) {
  EXPECT_NEAR(*shadowLengthFromHeight(0, 30, 30), 51.962, 1e-3);
  EXPECT_NEAR(*shadowLengthFromHeight(5, 30, 30), 45.124, 1e-3);
  // Any slope whose tangent keeps the sum positive gives a length.
  // The slope has no range limit here, unlike the height.
  EXPECT_TRUE(shadowLengthFromHeight(90, 30, 30));
  // tan 170° is −0.176, which leaves 0.401 and a length of about 74.8 m; tan 95° is −11.4 and
  // makes the sum negative.
  EXPECT_TRUE(shadowLengthFromHeight(170, 30, 30));
  EXPECT_FALSE(shadowLengthFromHeight(95, 30, 30));
}

// Three percent of the length, but at least 0.2 m: 5 m would give only 0.15.
TEST(ShadowGeometry, LengthTolerance) {
  EXPECT_DOUBLE_EQ(shadowLengthTolerance(5), 0.2);
  EXPECT_DOUBLE_EQ(shadowLengthTolerance(10), 0.3);
  EXPECT_DOUBLE_EQ(shadowLengthTolerance(20), 0.6);
}

// Good includes both its limits, 25° and 60°; fair reaches down to 15° and up to 70°, both
// included.
TEST(ShadowGeometry, SunElevationVerdicts) {
  const struct {
    double sun;
    MeasureQuality quality;
    std::optional<std::string> advice;
  } cases[] = {
      {14.9, MeasureQuality::poor, "measure_shadow_low_sun"}, {15, MeasureQuality::fair, "measure_shadow_low_sun"},
      {24.9, MeasureQuality::fair, "measure_shadow_low_sun"}, {25, MeasureQuality::good, std::nullopt},
      {60, MeasureQuality::good, std::nullopt},               {60.1, MeasureQuality::fair, "measure_shadow_high_sun"},
      {70, MeasureQuality::fair, "measure_shadow_high_sun"},  {70.1, MeasureQuality::poor, "measure_shadow_high_sun"},
  };
  for (const auto& c : cases) {
    const auto verdict = sunElevationQuality(c.sun);
    EXPECT_EQ(verdict.quality, c.quality) << c.sun;
    EXPECT_EQ(verdict.adviceKey, c.advice) << c.sun;
  }
}

// The shadow points away from the sun, wrapped into 0 to below 360: 350 + 180 = 530 becomes 170.
TEST(ShadowGeometry, Direction) {
  EXPECT_DOUBLE_EQ(shadowDirection(350), 170);
  EXPECT_DOUBLE_EQ(shadowDirection(180), 0);
  EXPECT_DOUBLE_EQ(shadowDirection(0), 180);
}

}  // namespace
}  // namespace orvane::planning
