/*
 * Checks the height worked out from a distance and sighted angles, its low and high bounds, and
 * the quality given to the top angle. Inputs are listed as distance, eye height, ground
 * difference, top angle and an optional base angle.
 */
#include "planning/measure/core/angle_height.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

TEST(AngleHeight, TopAndBaseRange) {
  const auto r = angleHeightRange({200, 1.6, 3, 15, -2});
  ASSERT_TRUE(r && r->low && r->high);
  // Eye height and ground difference cancel with both angles sighted.
  EXPECT_NEAR(r->value, 60.574, 1e-3);
  // Low takes 4 m off the distance and half a degree off each side: 196 * (tan 14.5° + tan 1.5°).
  // High does the opposite: 204 * (tan 15.5° + tan 2.5°).
  EXPECT_NEAR(*r->low, 55.821, 1e-3);
  EXPECT_NEAR(*r->high, 65.481, 1e-3);
}

TEST(AngleHeight, TopOnlyAddsEyeGroundAndCurvature) {
  const auto h = angleHeight({5000, 1.5, -2, 1, std::nullopt});
  ASSERT_TRUE(h);
  EXPECT_NEAR(curvatureRefractionDrop(5000), 1.707, 1e-3);
  EXPECT_NEAR(*h, 88.982 + 1.5 - 2, 1e-3);
  EXPECT_NEAR(curvatureRefractionDrop(10000), 6.828, 1e-3);
}

// A height needs a positive distance, a top above the base and angles short of vertical, where the
// tangent has no usable value.
TEST(AngleHeight, NoHeight) {
  const AngleHeightInputs cases[] = {
      {200, 0, 0, 5, 10},  // base above the top
      {200, 0, 0, 5, 5},   // base at the top
      {0, 0, 0, 15, -2},   {0, 0, 0, 15, std::nullopt}, {200, 0, 0, 90, std::nullopt},
      {200, 0, 0, -90, -95}, {200, 0, 0, 15, -90},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(angleHeight(c)) << c.distance << " " << c.topAngle;
    EXPECT_FALSE(angleHeightRange(c));
  }
}

TEST(AngleHeight, DistanceTolerance) {
  // Two percent of 30 would be 0.6, but the tolerance does not go below 1 m; at 200 the two
  // percent give 4.
  EXPECT_DOUBLE_EQ(angleDistanceTolerance(30), 1);
  EXPECT_DOUBLE_EQ(angleDistanceTolerance(200), 4);
  // The short distance never drops below 0.001 m.
  const auto r = angleHeightRange({0.5, 0, 0, 45, 0});
  ASSERT_TRUE(r && r->low);
  // 0.5 m less the 1 m tolerance would be negative, hence the floor.
  EXPECT_NEAR(*r->low, 0.001 * (std::tan(44.5 * M_PI / 180) - std::tan(0.5 * M_PI / 180)), 1e-9);
}

// Limits 1, 3, 60 and 75 belong to the better grade, and the sign of the angle is ignored when it
// is steep.
TEST(AngleHeight, TopAngleQuality) {
  const struct {
    double angle;
    MeasureQuality quality;
    std::optional<std::string> note;
  } cases[] = {
      {0.9, MeasureQuality::poor, "measure_angle_flat"},   {1, MeasureQuality::fair, "measure_angle_flat"},
      {2, MeasureQuality::fair, "measure_angle_flat"},     {3, MeasureQuality::good, std::nullopt},
      {45, MeasureQuality::good, std::nullopt},            {60, MeasureQuality::good, std::nullopt},
      {60.1, MeasureQuality::fair, "measure_angle_steep"}, {75, MeasureQuality::fair, "measure_angle_steep"},
      {80, MeasureQuality::poor, "measure_angle_steep"},   {-80, MeasureQuality::poor, "measure_angle_steep"},
  };
  for (const auto& c : cases) {
    const auto v = topAngleQuality(c.angle);
    EXPECT_EQ(v.quality, c.quality) << c.angle;
    EXPECT_EQ(v.noteKey, c.note) << c.angle;
  }
}

}  // namespace
}  // namespace orvane::planning
