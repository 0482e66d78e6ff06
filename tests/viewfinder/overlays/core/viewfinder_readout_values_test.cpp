/*
 * Checks the values shown in the viewfinder: lens, compass direction and tilt. The lens readout
 * takes a usable override first, then goes by the projection, and for a rectilinear view derives a
 * focal length from sensor size and field of view. Field of view and heading go in as radians, the
 * tilt as degrees.
 */
#include "viewfinder/overlays/core/viewfinder_readout_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

TEST(ViewfinderReadoutValues, LensReadoutByOverrideProjectionAndFieldOfView) {
  using enum LensReadoutKind;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The focal length is half the sensor size over the tangent of half the field: 18 / tan 45° =
  // 18. At 179° it is about 0.157 and rounds to 0, which is still a number, while 0°, 180° and NaN
  // give none.
  const struct {
    const char* name;
    std::optional<double> overrideMm;
    ViewfinderProjection projection;
    double sensorMm, fovDegrees;
    LensReadout expected;
  } cases[] = {
      {"90° on 36 mm", std::nullopt, ViewfinderProjection::rectilinear, 36, 90, {focalLength, 18}},
      {"39.6° on 36 mm", std::nullopt, ViewfinderProjection::rectilinear, 36, 39.5978, {focalLength, 50}},
      {"an override rounds down", 24.4, ViewfinderProjection::rectilinear, 36, 90, {focalLength, 24}},
      {"an override rounds up", 24.5, ViewfinderProjection::rectilinear, 36, 90, {focalLength, 25}},
      {"an override wins over the fisheye", 8, ViewfinderProjection::fisheye, 36, 90, {focalLength, 8}},
      {"an override wins over the panorama", 14, ViewfinderProjection::sphere360, 36, 90, {focalLength, 14}},
      {"the fisheye", std::nullopt, ViewfinderProjection::fisheye, 36, 90, {fisheye, std::nullopt}},
      {"the panorama", std::nullopt, ViewfinderProjection::sphere360, 36, 90, {panorama360, std::nullopt}},
      {"an unknown override is no override", nan, ViewfinderProjection::fisheye, 36, 90, {fisheye, std::nullopt}},
      {"no field of view", std::nullopt, ViewfinderProjection::rectilinear, 36, 0, {focalLength, std::nullopt}},
      {"a half turn", std::nullopt, ViewfinderProjection::rectilinear, 36, 180, {focalLength, std::nullopt}},
      {"just under a half turn", std::nullopt, ViewfinderProjection::rectilinear, 36, 179, {focalLength, 0}},
      {"an unknown field of view", std::nullopt, ViewfinderProjection::rectilinear, 36, nan,
       {focalLength, std::nullopt}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lensReadout(c.overrideMm, c.projection, c.sensorMm, c.fovDegrees * kDegree), c.expected) << c.name;
  }
}

TEST(ViewfinderReadoutValues, AzimuthFoldsIntoOneTurn) {
  // The result runs from 0 up to but not including 360: 725 loses two turns and reads 5, -0.5
  // gains one and reads 359.5.
  const struct {
    double headingDegrees, azimuth;
  } cases[] = {{-30, 330}, {0, 0}, {360, 0}, {123.4, 123.4}, {725, 5}, {-360, 0}, {-0.5, 359.5}};
  for (const auto& c : cases) {
    EXPECT_NEAR(readoutAzimuthDegrees(c.headingDegrees * kDegree), c.azimuth, 1e-9) << c.headingDegrees;
  }
}

TEST(ViewfinderReadoutValues, TiltReadsNegatedAndWhole) {
  // 0.4 negated rounds to negative zero, which must print without its sign; 29.5 rounds away from
  // zero to -30.
  const struct {
    double tilt;
    const char* text;
  } cases[] = {{30, "-30°"}, {-12, "12°"}, {0, "0°"}, {0.4, "0°"}, {-0.4, "0°"}, {29.5, "-30°"}, {89.6, "-90°"}};
  for (const auto& c : cases) EXPECT_EQ(tiltReadoutText(c.tilt), c.text) << c.tilt;
}

}  // namespace
}  // namespace orvane::viewfinder
