#include "common/geo/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/angle_math.h"
#include "common/geo/geo_shapes.h"

namespace orvane::common {
namespace {

TEST(VincentyInverse, OneDegreeAlongTheEquator) {
  const VincentyResult r = vincentyInverse({0, 0}, {0, 1});
  EXPECT_NEAR(r.distanceMetres, 111319.4908, 1e-4);
  EXPECT_DOUBLE_EQ(r.bearingDegrees, 90);
}

TEST(VincentyInverse, PublishedLongLineFlindersPeakToBuninyong) {
  // Vincenty's own test line on the ellipsoid, WGS-84 figures.
  const VincentyResult r = vincentyInverse({-37.95103342, 144.42486789}, {-37.65282114, 143.92649554});
  EXPECT_NEAR(r.distanceMetres, 54972.271, 1e-3);
  EXPECT_NEAR(r.bearingDegrees, 306.86816, 1e-5);
}

TEST(VincentyInverse, SamePointIsZeroDistanceBearingZero) {
  const VincentyResult r = vincentyInverse({47.3, 8.5}, {47.3, 8.5});
  EXPECT_EQ(r.distanceMetres, 0);
  EXPECT_EQ(r.bearingDegrees, 0);
}

TEST(VincentyInverse, AntipodalPairReturnsTheTwentiethPassWithoutError) {
  const VincentyResult r = vincentyInverse({0, 0}, {0, 180});
  EXPECT_NEAR(r.distanceMetres, 19903593, 1);
  EXPECT_NEAR(r.bearingDegrees, 270, 1e-9);
}

TEST(VincentyInverse, WrappersAgree) {
  const GeoPoint a{51.5, -0.12}, b{48.85, 2.35};
  const VincentyResult r = vincentyInverse(a, b);
  EXPECT_EQ(geodesicDistance(a, b), r.distanceMetres);
  EXPECT_EQ(distanceBetween(a, b), r.distanceMetres);
  EXPECT_EQ(vincentyBearing(a, b), r.bearingDegrees);
  EXPECT_EQ(bearingBetween(a, b), r.bearingDegrees);
}

TEST(VincentyInverse, EastwardIsABearingBelow180) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::optional<GeoPoint> from;
    std::optional<GeoPoint> to;
    double fallback;
    bool eastward;
  };
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, 179.9, true},
      {std::nullopt, std::nullopt, 180, false},
      {std::nullopt, std::nullopt, nan, false},
      {GeoPoint{0, 0}, std::nullopt, 10, true},   // one point: the fallback
      {GeoPoint{0, 0}, GeoPoint{0, 1}, 270, true},  // the bearing (90) wins over the fallback
      {GeoPoint{0, 0}, GeoPoint{0, -1}, 10, false},
      {GeoPoint{0, 0}, GeoPoint{-1, 0}, 10, false},  // due south is 180
      {GeoPoint{0, 0}, GeoPoint{nan, 1}, 10, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isEastward(c.from, c.to, c.fallback), c.eastward)
        << c.fallback << (c.to ? " to " + std::to_string(c.to->longitude) : "");
  }
}

TEST(DestinationPoint, PublishedLineAndItsInverse) {
  const GeoPoint p = destinationPoint({-37.95103342, 144.42486789}, 54972.271, 306.86816);
  EXPECT_NEAR(p.latitude, -37.652821, 1e-6);
  EXPECT_NEAR(p.longitude, 143.926496, 1e-6);
}

TEST(DestinationPoint, RoundTripsWithTheInverse) {
  const GeoPoint start{63.4, -19.1};
  for (double bearing : {0.0, 37.5, 145.0, 222.2, 359.0}) {
    for (double distance : {1.0, 2500.0, 800000.0, 9000000.0}) {
      const GeoPoint end = destinationPoint(start, distance, bearing);
      const VincentyResult back = vincentyInverse(start, end);
      EXPECT_NEAR(back.distanceMetres, distance, 1e-4) << bearing << " " << distance;
      EXPECT_NEAR(base::angleDiffDeg(back.bearingDegrees, bearing), 0, 1e-6) << bearing << " " << distance;
    }
  }
}

TEST(DestinationPoint, WrapsTheLongitudeAndKeepsZeroDistanceExact) {
  EXPECT_NEAR(destinationPoint({10, 179.9}, 50000, 90).longitude, -179.644, 1e-3);
  const GeoPoint start{12.345678901, -98.7654321};
  EXPECT_EQ(destinationPoint(start, 0, 123), start);
}

TEST(Sphere, DestinationAndInitialBearing) {
  const GeoPoint p = destinationOnSphere(0, 0, 90, kSphereRadiusMetres * base::kPi / 2);
  EXPECT_NEAR(p.latitude, 0, 1e-9);
  EXPECT_NEAR(p.longitude, 90, 1e-9);
  // Not wrapped.
  EXPECT_NEAR(destinationOnSphere(0, 179, 90, 222390).longitude, 181, 1e-3);
  // Oblique cases against the start vector rotated by the distance's angle
  // towards the bearing's unit vector in the local east-north plane.
  struct Case {
    double latitude, longitude, bearing, metres, toLatitude, toLongitude;
  };
  const Case cases[] = {
      {45, 7, 30, 100000, 45.777038379, 7.644706160},
      {-33.9, 151.2, 225, 50000, -34.217361502, 150.815487487},
      {60, 179.9, 80, 300000, 60.360286012, 185.278484752},
  };
  for (const Case& c : cases) {
    const GeoPoint to = destinationOnSphere(c.latitude, c.longitude, c.bearing, c.metres);
    EXPECT_NEAR(to.latitude, c.toLatitude, 1e-8) << c.bearing;
    EXPECT_NEAR(to.longitude, c.toLongitude, 1e-8) << c.bearing;
  }
  EXPECT_NEAR(initialBearing(0, 0, 0, -1), 270, 1e-12);
  EXPECT_NEAR(initialBearing(50, 0, 51, 0), 0, 1e-12);
  EXPECT_NEAR(initialBearing(50.0664, -5.7147, 58.6439, -3.07), 9.1198, 1e-4);
}

TEST(LookAngles, TargetAtTheSamePlaceIsStraightUpOrDown) {
  EXPECT_EQ(lookAnglesTo(45, 7, 100, 45, 7, 100).elevation, 90);
  EXPECT_EQ(lookAnglesTo(45, 7, 100, 45, 7, 5000).elevation, 90);
  EXPECT_EQ(lookAnglesTo(45, 7, 100, 45, 7, 50).elevation, -90);
}

TEST(LookAngles, AircraftTenKilometresUpAtHundredKilometres) {
  const LookAngles look = lookAnglesTo(0, 0, 0, 0, 0.9, 10000);
  EXPECT_NEAR(look.azimuth, 90, 1e-9);
  EXPECT_NEAR(look.groundDistanceKm, 0.9 * base::kPi / 180 * 6371, 1e-9);
  // Triangle centre - observer - aircraft: the slant range by the law of cosines,
  // the elevation from the angle at the observer.
  const double rO = 6371.0, rT = 6381.0, theta = 0.9 * base::kPi / 180;
  const double slant = std::sqrt(rO * rO + rT * rT - 2 * rO * rT * std::cos(theta));
  EXPECT_NEAR(look.slantRangeKm, slant, 1e-9);
  EXPECT_NEAR(look.elevation, base::toDegrees(std::asin((rT * rT - rO * rO - slant * slant) / (2 * rO * slant))), 1e-9);
}

TEST(SceneInCameraView, HalfAngleAroundTheAimAndWrapAtNorth) {
  const GeoPoint camera{0, 0};
  const GeoPoint north{1, 0};
  EXPECT_TRUE(isSceneInCameraView(camera, north, 350, 27));
  EXPECT_TRUE(isSceneInCameraView(camera, north, 27, 27));
  EXPECT_FALSE(isSceneInCameraView(camera, north, 28, 27));
  EXPECT_FALSE(isSceneInCameraView(camera, north, std::numeric_limits<double>::quiet_NaN(), 27));
}

TEST(PointSeeingTarget, BearingFromTheSpotIsTheWantedOne) {
  const GeoPoint target{46.5, 7.9};
  const GeoPoint spot = pointSeeingTargetAt(target, 12000, 250);
  EXPECT_NEAR(base::angleDiffDeg(vincentyBearing(spot, target), 250), 0, 1e-7);
  EXPECT_NEAR(geodesicDistance(spot, target), 12000, 1e-4);
}

TEST(GeoShapes, CirclePolygonHas65PointsStartingDueEast) {
  const auto ring = makeCirclePolygon({0, 0}, 1000);
  ASSERT_EQ(ring.size(), 65u);
  EXPECT_NEAR(ring.front().longitude, 0.0089831, 1e-7);
  EXPECT_EQ(ring.front().latitude, 0);
  EXPECT_EQ(ring.back(), ring.front());
  EXPECT_GT(ring[16].latitude, 0.0089);  // a quarter turn later: due north, counter-clockwise
  EXPECT_TRUE(makeCirclePolygon({90, 0}, 1000).empty());
}

TEST(GeoShapes, DegreeCellsRowByRowWithoutAntimeridianWrap) {
  const std::vector<DegreeCell> expected{{-1, 1}, {-1, 2}, {0, 1}, {0, 2}, {1, 1}, {1, 2}};
  EXPECT_EQ(degreeCellsInBox(1.5, 2.2, -0.5, 1.0), expected);
  EXPECT_TRUE(degreeCellsInBox(10, -179, 9, 179).empty());
}

// A side that is not finite gives no cells (a NaN cast to int is INT_MIN and
// made a loop of 2^31 cells); sides beyond the globe count as its edge, so the
// count of cells stays bounded.
TEST(GeoShapes, DegreeCellsOfBoxesWithoutAFiniteOrEarthlySide) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Box {
    double north, east, south, west;
  };
  const Box empty[] = {
      {1, 1, kNaN, 0}, {kNaN, 1, 0, 0}, {1, kNaN, 0, 0}, {1, 1, 0, kNaN},
      {kInf, 1, 0, 0}, {1, 1, -kInf, 0}, {1, kInf, 0, 0}, {1, 1, 0, -kInf},
  };
  for (const Box& b : empty) {
    EXPECT_TRUE(degreeCellsInBox(b.north, b.east, b.south, b.west).empty())
        << b.north << " " << b.east << " " << b.south << " " << b.west;
  }
  EXPECT_EQ(degreeCellsInBox(1e12, 0.5, 88.5, 0), (std::vector<DegreeCell>{{88, 0}, {89, 0}, {90, 0}}));
  EXPECT_EQ(degreeCellsInBox(-89.5, -1e12, -1e300, -1e300), (std::vector<DegreeCell>{{-90, -180}}));
  EXPECT_EQ(degreeCellsInBox(1e300, 1e300, -1e300, -1e300).size(), 181u * 361u);
}

// Shapes around a point or of a size that is not finite are empty, never
// rings or boxes of NaN that a map would try to draw or test against.
TEST(GeoShapes, NoShapesAroundNonFiniteInput) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    GeoPoint centre;
    double size;
  } cases[] = {{{kNaN, 0}, 1000},  {{0, kNaN}, 1000},   {{0, kInf}, 1000},
               {{-kInf, 0}, 1000}, {{10, 10}, kNaN},    {{10, 10}, kInf}};
  for (const auto& c : cases) {
    const std::string input = std::to_string(c.centre.latitude) + ", " + std::to_string(c.centre.longitude) + " / " +
                              std::to_string(c.size);
    EXPECT_TRUE(makeCirclePolygon(c.centre, c.size).empty()) << input;
    EXPECT_TRUE(circlePoints(c.centre, 8, c.size).empty()) << input;
    EXPECT_TRUE(circleRingClosed(c.centre, c.size).empty()) << input;
    EXPECT_TRUE(circleRingOpen(c.centre, c.size).empty()) << input;
    EXPECT_EQ(boxAroundPointMeanViviz(c.centre, c.size), std::nullopt) << input;
  }
  EXPECT_EQ(circleRingClosed({10, 10}, 1000).size(), 65u);
  EXPECT_EQ(circleRingOpen({10, 10}, 1000).size(), 64u);
  EXPECT_TRUE(boxAroundPointMeanViviz({10, 10}, 1000).has_value());
}

}  // namespace
}  // namespace orvane::common

namespace orvane::common {
namespace {

TEST(GreatCircleDistanceKm, OneDegreeOfLongitudeOnTheEquatorAndSymmetry) {
  EXPECT_NEAR(greatCircleDistanceKm(0, 0, 0, 1), 111.19, 0.01);
  EXPECT_DOUBLE_EQ(greatCircleDistanceKm(48, 11, 48, 11), 0.0);
  EXPECT_DOUBLE_EQ(greatCircleDistanceKm(48, 11, -33, 151), greatCircleDistanceKm(-33, 151, 48, 11));
  EXPECT_NEAR(greatCircleDistanceKm(90, 0, -90, 0), 6371.0 * 3.141592653589793, 1e-6) << "pole to pole";
}

TEST(Geodesy, LongitudeInterpolationTakesTheShortWay) {
  const struct {
    double a, b, t, expected;
  } cases[] = {{170, -170, 0.5, -180}, {170, -170, 0.25, 175}, {-170, 170, 0.25, -175}, {10, 20, 0.5, 15}, {0, 0, 1, 0}};
  for (const auto& c : cases) EXPECT_NEAR(interpolateLongitude(c.a, c.b, c.t), c.expected, 1e-9) << c.a << " " << c.b;
}

}  // namespace
}  // namespace orvane::common
