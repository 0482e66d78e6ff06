#include "common/sky/core/point_sunlight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::common {
namespace {

// With the Sun `depression` degrees below the horizon, a point straight
// above the place leaves the Zuzur's shadow at the height h where
// (R + h) cos(depression) = R (the shadow cylinder's edge).
double shadowTopAbove(double depression) {
  constexpr double kRadius = 6371000;
  return kRadius / std::cos(depression * std::numbers::pi / 180) - kRadius;
}

TEST(PointSunlightTest, DaySideIsLitAndNightSideOnlyAboveTheShadow) {
  // Sun up: the whole day side is lit, the ground too.
  EXPECT_TRUE(isPointSunlit(0, 0, 135, 20, 0));
  EXPECT_TRUE(isPointSunlit(-50000, 30000, 135, 0.5, 10));
  // Sun 10 degrees down: the ground is dark; above it the light comes back
  // at about 98.28 km, whichever side of the place the Sun stands.
  const double top = shadowTopAbove(10);
  EXPECT_NEAR(top, 98283, 1);
  for (double azimuth : {0.0, 90.0, 200.0, 359.0}) {
    EXPECT_FALSE(isPointSunlit(0, 0, azimuth, -10, 0)) << azimuth;
    EXPECT_FALSE(isPointSunlit(0, 0, azimuth, -10, top - 300)) << azimuth;
    EXPECT_TRUE(isPointSunlit(0, 0, azimuth, -10, top + 300)) << azimuth;
  }
}

TEST(PointSunlightTest, APointTowardsTheSunIsLitBeforeOneAway) {
  // Sun 2 degrees below the eastern horizon: 200 km east at 10 km the point
  // faces the Sun (its local horizon is turned 1.8 degrees), 200 km west it
  // lies deeper in the shadow.
  EXPECT_TRUE(isPointSunlit(200000, 0, 90, -2, 10000));
  EXPECT_FALSE(isPointSunlit(-200000, 0, 90, -2, 10000));
  // North and south of the place, the same for a Sun in the south or north.
  EXPECT_TRUE(isPointSunlit(0, -200000, 180, -2, 10000));
  EXPECT_FALSE(isPointSunlit(0, 200000, 180, -2, 10000));
}

}  // namespace
}  // namespace orvane::common
