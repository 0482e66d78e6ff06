/*
 * Checks two plain functions by numbers: a walk over a sphere by distance and bearing in degrees,
 * and a bounds test with a margin around the canvas.
 */
#include "common/widgets/painters/core/canvas_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::common {
namespace {

TEST(CanvasGeometry, SphericalDestinationWrapsTheLongitude) {
  struct Case {
    double lat, lon, distance, bearing, wantLat, wantLon;
  };
  // 350 + 20 wraps to 10. Going 20 north from latitude 80 crosses the pole and comes down to 80 on
  // the opposite meridian.
  for (const Case& c : {Case{0, 350, 20, 90, 0, 10}, Case{0, 10, 20, 270, 0, 350}, Case{10, 20, 30, 0, 40, 20},
                        Case{80, 0, 20, 0, 80, 180}, Case{0, 0, 0, 45, 0, 0}}) {
    const SphericalPoint p = sphericalDestination(c.lat, c.lon, c.distance, c.bearing);
    EXPECT_NEAR(p.latitude, c.wantLat, 1e-9) << c.lon << " " << c.bearing;
    EXPECT_NEAR(p.longitude, c.wantLon, 1e-9) << c.lon << " " << c.bearing;
    EXPECT_GE(p.longitude, 0);
    EXPECT_LT(p.longitude, 360);
  }
}

TEST(CanvasGeometry, ExtendedBoundsIncludeTheirEdges) {
  // The margin is one canvas size on each side: x from -100 to 200, y from -80 to 160.
  EXPECT_TRUE(isWithinExtendedBounds(-100, 160, 100, 80));
  EXPECT_TRUE(isWithinExtendedBounds(200, -80, 100, 80));
  EXPECT_FALSE(isWithinExtendedBounds(-100.001, 160, 100, 80));
  EXPECT_FALSE(isWithinExtendedBounds(-100, 160.001, 100, 80));
  EXPECT_FALSE(isWithinExtendedBounds(50, std::nan(""), 100, 80));
}

}  // namespace
}  // namespace orvane::common
