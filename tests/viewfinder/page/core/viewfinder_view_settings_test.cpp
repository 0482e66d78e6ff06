/*
 * Checks the conversion of the camera's azimuth to degrees in [0, 360) and of its field of view to
 * a 35 mm equivalent focal length.
 */
#include "viewfinder/page/core/viewfinder_view_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(ViewfinderViewSettings, AimAzimuthFoldsIntoOneTurn) {
  // −0.5 rad is −28.648°, which folds to 331.352°. For −1e-17, adding 360 rounds to exactly 360,
  // so the fold needs a further step to bring it back to 0.
  const std::pair<double, double> cases[] = {
      {-0.5, 331.35211}, {0.0, 0.0},        {kPi, 180.0}, {2 * kPi, 0.0},
      {-2 * kPi, 0.0},   {7.0, 41.07045}, {-1e-17, 0.0},
  };
  for (const auto& [radians, degrees] : cases) {
    SCOPED_TRACE(radians);
    const double folded = aimAzimuthDegrees({.azimuth = radians});
    EXPECT_NEAR(folded, degrees, 1e-4);
    EXPECT_GE(folded, 0.0);
    EXPECT_LT(folded, 360.0);
  }
}

TEST(ViewfinderViewSettings, FocalLengthOnlyForTheRectilinearProjection) {
  // Inverts f = 36 / (2 tan(fov / 2)), so 24 must come back; a 90° field gives 36 / 2 = 18.
  const double fov24 = 2 * std::atan(36.0 / (2 * 24.0));
  const auto focal = equivalentFocalLength35({.fieldOfView = fov24}, 36.0);
  ASSERT_TRUE(focal.has_value());
  EXPECT_NEAR(*focal, 24.0, 1e-9);
  EXPECT_NEAR(*equivalentFocalLength35({.fieldOfView = kPi / 2}, 36.0), 18.0, 1e-9);
  EXPECT_EQ(equivalentFocalLength35({.fieldOfView = fov24, .projection = ViewfinderProjection::fisheye}, 36.0),
            std::nullopt);
  EXPECT_EQ(equivalentFocalLength35({.fieldOfView = fov24, .projection = ViewfinderProjection::sphere360}, 36.0),
            std::nullopt);
}

}  // namespace
}  // namespace orvane::viewfinder
