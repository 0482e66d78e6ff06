#include "weather/camera_cloud/core/cloud_level_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "weather/camera_cloud/core/camera_place_sun_direction.h"
#include "weather/camera_cloud/core/sunlight_path.h"

namespace orvane::weather {
namespace {

constexpr double kR = 6'371'000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDeg = 180 / std::numbers::pi;
constexpr GeoPoint kCamera{46.5, 8.0};

// The tangent from the sphere to a point at height h, measured along the
// ground: the angle whose tangent is the tangent length over R.
double tangentGroundDistance(double h) {
  return h > 0 ? kR * std::atan(std::sqrt((kR + h) * (kR + h) - kR * kR) / kR) : 0;
}

double angleApart(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

TEST(HorizonRange, AgreesWithTheTangentAndTheSquareRootForm) {
  struct Case {
    double height;
    double eye;
    double approxKm;  // published values, to 0.1 km
  };
  const Case cases[] = {{1460, 0, 136.4}, {9160, 2, 346.5}, {0, 2, 5.0}, {100, 0, 35.7}, {14'000, 0, 422.0}};
  for (const Case& c : cases) {
    const double range = horizonRange(c.height, c.eye);
    EXPECT_NEAR(range / 1000, c.approxKm, 0.06) << c.height << " over " << c.eye;
    EXPECT_NEAR(range, tangentGroundDistance(c.height) + tangentGroundDistance(c.eye), 1e-6) << c.height;
    // sqrt(2Rh) overshoots by about 5h/12R of itself.
    const double rootForm = std::sqrt(2 * kR * c.height) + std::sqrt(2 * kR * c.eye);
    EXPECT_LT(range, rootForm) << c.height;
    EXPECT_GT(range, rootForm * (1 - std::max(c.height, c.eye) / kR)) << c.height;
  }
  // Heights at or below sea level add nothing; NaN stays NaN.
  EXPECT_EQ(horizonRange(0, 0), 0);
  EXPECT_EQ(horizonRange(-50, 0), 0);
  EXPECT_EQ(horizonRange(1460, -3), horizonRange(1460, 0));
  EXPECT_TRUE(std::isnan(horizonRange(kNaN, 2)));
  EXPECT_TRUE(std::isnan(horizonRange(1460, kNaN)));
}

TEST(HorizonRange, RingHas72PointsEveryFiveDegreesAtTheRange) {
  for (const GeoPoint camera : {kCamera, GeoPoint{-33.9, 179.5}}) {
    const std::vector<GeoPoint> ring = horizonRing(camera, 9160, 2);
    ASSERT_EQ(ring.size(), 72u);
    for (std::size_t j = 0; j < ring.size(); ++j) {
      const DistanceAndBearing db = distanceAndBearing(camera, ring[j]);
      EXPECT_NEAR(db.distance, horizonRange(9160, 2), 0.01) << j;
      EXPECT_NEAR(angleApart(db.bearing, j * 5.0), 0, 1e-6) << j;
      EXPECT_LE(std::abs(ring[j].longitude), 180) << j;
    }
  }
}

TEST(CloudRingRadii, RangesOfBaseHeightAndTopAcrossTheMarginSteps) {
  struct Case {
    double height;
    double base;
    double top;
  };
  const Case cases[] = {
      {400, 0, 1000},  // the base is held at sea level
      {1460, 860, 2060},   {2999, 2399, 3599}, {3000, 2000, 4000}, {4200, 3200, 5200},
      {5999, 4999, 6999},  {6000, 4800, 7200}, {9160, 7960, 10'360},
  };
  for (const double eye : {0.0, 2.0}) {
    for (const Case& c : cases) {
      const CloudRingRadii radii = cloudRingRadii(c.height, eye);
      EXPECT_EQ(radii.height, c.height);
      EXPECT_NEAR(radii.inner, horizonRange(c.base, eye), 1e-6) << c.height;
      EXPECT_NEAR(radii.middle, horizonRange(c.height, eye), 1e-6) << c.height;
      EXPECT_NEAR(radii.outer, horizonRange(c.top, eye), 1e-6) << c.height;
    }
  }
  EXPECT_EQ(cloudLayerMargin(kNaN), 1200);
}

// Seen from anywhere, the Sun stands 90 degrees minus the distance to the
// sub-solar point high, in the direction of the great circle towards it.
TEST(SunFromDirection, AltitudeAndAzimuthFollowTheSubSolarPoint) {
  const Vector3 s = directionVectorAtPlace(kCamera, 20, 300);
  const GeoPoint subSolar{std::asin(s[2]) * kDeg, std::atan2(s[1], s[0]) * kDeg};
  for (const double degreesAway : {10.0, 45.0, 80.0, 100.0}) {
    for (int bearing = 0; bearing < 360; bearing += 30) {
      const GeoPoint p = sphericalDestination(subSolar, bearing, degreesAway / kDeg * kR);
      EXPECT_NEAR(sunAltitudeFromDirection(p, s), 90 - degreesAway, 1e-9) << degreesAway << " at " << bearing;
      const double azimuth = sunAzimuthFromDirection(p, s);
      EXPECT_GE(azimuth, 0);
      EXPECT_LT(azimuth, 360);
      EXPECT_NEAR(angleApart(azimuth, distanceAndBearing(p, subSolar).bearing), 0, 1e-6)
          << degreesAway << " at " << bearing;
    }
  }
}

TEST(LitLimitCircle, IsWhereTheCloudsPathTurnsToTheGround) {
  const Vector3 sunset = directionVectorAtPlace(kCamera, -1, 300);
  // Both sides of the axis switch at |z| = 0.9, and the Sun over a pole.
  const double z = 0.9;
  const Vector3 steep{std::sqrt(1 - z * z), 0, z};
  const Vector3 belowSwitch = unitVector({std::sqrt(1 - z * z), 0, z - 1e-9});
  for (const Vector3& s : {sunset, steep, belowSwitch, Vector3{0, 0, 1}}) {
    for (const double height : {1460.0, 9160.0}) {
      const double edge = -std::acos(kR / (kR + height)) * kDeg - 0.6;
      const std::vector<GeoPoint> circle = litLimitCircle(s, height);
      ASSERT_EQ(circle.size(), 720u);
      for (std::size_t k = 0; k < circle.size(); k += 9) {
        const double alt = sunAltitudeFromDirection(circle[k], s);
        EXPECT_NEAR(alt, edge, 1e-9) << height << " point " << k;
        EXPECT_FALSE(isVivizShadowed(sunlightPath(height, alt + 0.05))) << height << " point " << k;
        EXPECT_TRUE(isVivizShadowed(sunlightPath(height, alt - 0.05))) << height << " point " << k;
      }
    }
  }
  // A height below the ground counts as the ground: only the 0.6 degrees remain.
  EXPECT_NEAR(sunAltitudeFromDirection(litLimitCircle(sunset, -100)[0], sunset), -0.6, 1e-9);
  EXPECT_NEAR(litLimitCircle({0, 0, 1}, 0)[360].latitude, -0.6, 1e-9);
}

TEST(LightPathHull, EmptyUnderAHighSunAndAroundTheCameraAtSunset) {
  // A high noon Sun: every path is short.
  EXPECT_TRUE(lightPathHull(kCamera, directionVectorAtPlace(kCamera, 60, 180), 1460, 0).empty());
  EXPECT_TRUE(lightPathHull(kCamera, directionVectorAtPlace(kCamera, 60, 180), 9160, 2).empty());
  // Just after sunset in the west the outline reaches far towards the Sun.
  const Vector3 s = directionVectorAtPlace(kCamera, -1, 300);
  const LightPathHull hull = lightPathHull(kCamera, s, 1460, 0);
  ASSERT_GE(hull.size(), 3u);
  std::vector<PlanarOffset> outline;
  double farthest = 0;
  double farthestBearing = 0;
  for (const GeoPoint& p : hull) {
    outline.push_back(localOffset(kCamera, p));
    const DistanceAndBearing db = distanceAndBearing(kCamera, p);
    if (db.distance > farthest) farthest = db.distance, farthestBearing = db.bearing;
  }
  EXPECT_TRUE(pointInPolygon(outline, {0, 0}));
  EXPECT_GT(farthest, horizonRange(1460, 0) + 100'000);
  EXPECT_LT(angleApart(farthestBearing, 300), 45);
}

}  // namespace
}  // namespace orvane::weather
