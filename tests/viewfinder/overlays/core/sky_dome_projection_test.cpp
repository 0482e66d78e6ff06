/*
 * Checks how a sky direction lands on a round dome map. Untilted, the distance from the centre is
 * radius × cos(altitude); the heading turns the map so that the faced azimuth points up, and a
 * tilt swings the zenith away from the middle.
 */
#include "viewfinder/overlays/core/sky_dome_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

TEST(SkyDomeProjection, NorthUpEastRightZenithInTheMiddleAndTheHeadingOnTop) {
  const common::PlanePoint c{200, 150};
  EXPECT_DOUBLE_EQ(skyDomeRadius(400, 300), 114);
  const struct {
    double altitude, azimuth, heading, tilt, x, y;
  } cases[] = {
      {90, 0, 0, 0, 200, 150},  {0, 0, 0, 0, 200, 50},  {0, 90, 0, 0, 300, 150}, {0, 180, 0, 0, 200, 250},
      {0, 270, 0, 0, 100, 150}, {0, 90, 90, 0, 200, 50}, {30, 200, 200, 0, 200, 150 - 100 * std::cos(std::numbers::pi / 6)},
      // Tilted by 90 degrees the zenith goes to the top edge and the horizon
      // straight ahead to the centre.
      {90, 0, 0, 90, 200, 50},  {0, 0, 0, 90, 200, 150},
  };
  for (const auto& k : cases) {
    // The radius here is 100, not the 114 from above, so a point at 30° altitude straight ahead
    // sits 86.6 px above the centre, at y ≈ 63.4.
    const common::PlanePoint p = projectAltAzToOffset(c, k.altitude, k.azimuth, 100, k.heading, k.tilt);
    EXPECT_NEAR(p.x, k.x, 1e-9) << k.altitude << " " << k.azimuth << " " << k.heading << " " << k.tilt;
    EXPECT_NEAR(p.y, k.y, 1e-9) << k.altitude << " " << k.azimuth << " " << k.heading << " " << k.tilt;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
