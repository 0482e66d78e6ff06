/*
 * Checks that skyDomeRing walks the azimuth in 3° steps at one altitude, and scales and shifts the
 * projected points to a centre and radius. The ring is left open: it ends at 357 and does not
 * repeat 0.
 */
#include "map/painters/core/horizon_dome_grid_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

TEST(SkyDomeRingTest, OneHundredTwentyPointsEveryThreeDegrees) {
  std::vector<double> azimuths;
  // Records the azimuths in call order and maps the zenith to 0 and the horizon to distance 1,
  // north up.
  const auto projection = [&](double azimuth, double altitude) {
    azimuths.push_back(azimuth);
    const double r = (90 - altitude) / 90;
    const double a = azimuth * std::numbers::pi / 180;
    return PlanePoint{r * std::sin(a), -r * std::cos(a)};
  };
  const std::vector<PlanePoint> ring = skyDomeRing(PlanePoint{100, 80}, 50, 30, projection);
  ASSERT_EQ(ring.size(), 120u);
  EXPECT_EQ(azimuths.front(), 0);
  EXPECT_EQ(azimuths[1], 3);
  EXPECT_EQ(azimuths.back(), 357);
  // Azimuth 0 at altitude 30: two thirds of the radius straight up.
  EXPECT_NEAR(ring[0].x, 100, 1e-9);
  EXPECT_NEAR(ring[0].y, 80 - 50 * 2.0 / 3, 1e-9);
  // Azimuth 90: to the right.
  EXPECT_NEAR(ring[30].x, 100 + 50 * 2.0 / 3, 1e-9);
  EXPECT_NEAR(ring[30].y, 80, 1e-9);
}

}  // namespace
}  // namespace orvane::map
