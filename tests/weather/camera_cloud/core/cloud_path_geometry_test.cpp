/*
 * Checks the geometry on the sphere and in the local plane that paths, rings and outlines are
 * built from. The first tests hold sphericalDestination and distanceAndBearing to known angles.
 * The dash and ring tests then lean on that pair, the one to lay out paths and the other, through
 * metresBetween, to measure the result.
 */
#include "weather/camera_cloud/core/cloud_path_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace orvane::weather {
namespace {

constexpr GeoPoint kCamera{46.5, 8.0};

double metresBetween(const GeoPoint& a, const GeoPoint& b) { return distanceAndBearing(a, b).distance; }

TEST(SphericalDestination, StaysInsideTheLongitudeRangeAcrossTheAntimeridian) {
  // 111,195 m is one degree on the 6,371 km sphere, so 179.5 + 1 = 180.5 has to come back as
  // -179.5.
  const GeoPoint east = sphericalDestination({0, 179.5}, 90, 111'195);
  EXPECT_NEAR(east.longitude, -179.5, 1e-3);
  const GeoPoint west = sphericalDestination({0, -179.5}, 270, 111'195);
  EXPECT_NEAR(west.longitude, 179.5, 1e-3);
}

TEST(DistanceAndBearing, MatchesTheHaversineAndKeepsBearingsInARange) {
  const DistanceAndBearing south = distanceAndBearing({1, 0}, {0, 0});
  EXPECT_NEAR(south.distance, 6'371'000 * std::numbers::pi / 180, 1e-6);
  EXPECT_NEAR(south.bearing, 180, 1e-9);
  const DistanceAndBearing west = distanceAndBearing({0, 1}, {0, 0});
  // Due west reads 270, not -90: bearings are not negative.
  EXPECT_NEAR(west.bearing, 270, 1e-9);
  EXPECT_EQ(distanceAndBearing(kCamera, kCamera).distance, 0);
}

TEST(DashPath, CutsAStraightPathIntoEvenDashes) {
  const GeoPoint start{0, 0};
  const GeoPoint end = sphericalDestination(start, 90, 10'000);
  const auto dashes = dashPath({start, end}, 1000, 500);
  ASSERT_EQ(dashes.size(), 7u);  // dashes start every 1.5 km: 0, 1.5 ... 9 km
  // The loop leaves out the seventh dash, which runs from 9 to 10 km and so ends with the path.
  // Its last point must be the given end itself.
  for (std::size_t i = 0; i + 1 < dashes.size(); ++i) {
    ASSERT_EQ(dashes[i].size(), 2u);
    EXPECT_NEAR(metresBetween(dashes[i][0], dashes[i][1]), 1000, 0.01);
    EXPECT_NEAR(metresBetween(start, dashes[i][0]), 1500.0 * static_cast<double>(i), 0.01);
  }
  EXPECT_EQ(dashes.back().back(), end);
}

TEST(DashPath, KeepsThePatternAcrossVerticesAndShortPaths) {
  const GeoPoint a{0, 0};
  const GeoPoint b = sphericalDestination(a, 90, 600);
  const GeoPoint c = sphericalDestination(b, 0, 600);
  const auto bent = dashPath({a, b, c}, 1000, 500);
  ASSERT_EQ(bent.size(), 1u);  // the gap starts 400 m past b and runs beyond c
  // The 1,000 m dash takes the 600 m to b and 400 m beyond. It keeps b as a point of its own, or
  // the dash would cut the corner.
  ASSERT_EQ(bent[0].size(), 3u);
  EXPECT_EQ(bent[0][1], b);
  EXPECT_NEAR(metresBetween(b, bent[0][2]), 400, 0.01);

  const auto shortPath = dashPath({a, b, c}, 5000, 500);
  ASSERT_EQ(shortPath.size(), 1u);
  EXPECT_EQ(shortPath[0], (std::vector<GeoPoint>{a, b, c}));

  EXPECT_TRUE(dashPath({a}, 1000, 500).empty());
  // A pattern without length keeps the path whole instead of never ending.
  EXPECT_EQ(dashPath({a, b}, 0, 0).size(), 1u);
}

TEST(DensifyAndCut, ARingKeptEverywhereIsOneClosedDenseRun) {
  const auto ring = circleAround(kCamera, 100'000);
  const auto runs = densifyAndCut(ring, [](const GeoPoint&) { return true; });
  ASSERT_EQ(runs.size(), 1u);
  // Edges of about 5.2 km get one extra point each.
  EXPECT_EQ(runs[0].size(), 241u);
  EXPECT_EQ(runs[0].front(), runs[0].back());
  for (std::size_t i = 1; i < runs[0].size(); ++i) EXPECT_LE(metresBetween(runs[0][i - 1], runs[0][i]), 5000);
}

TEST(DensifyAndCut, KeepsTheAcceptedArcAsOneRunAcrossTheRingsStart) {
  // Bearings 0..357: the eastern half starts at the ring's first point, so the
  // kept arc must be joined across the wrap.
  const auto ring = circleAround(kCamera, 100'000);
  // 0.3 degrees is about 33 km north on a 100 km circle, so the kept arc spans bearings of roughly
  // 290 through 0 to 70. It straddles the ring's first point and would fall into two runs if they
  // were not joined.
  const auto north = [](const GeoPoint& p) { return p.latitude > kCamera.latitude + 0.3; };
  const auto runs = densifyAndCut(ring, north);
  ASSERT_EQ(runs.size(), 1u);
  for (const GeoPoint& p : runs[0]) EXPECT_TRUE(north(p));
  EXPECT_GT(runs[0].size(), 40u);
  EXPECT_TRUE(densifyAndCut(ring, [](const GeoPoint&) { return false; }).empty());
  EXPECT_TRUE(densifyAndCut({}, north).empty());
}

TEST(PlanarGeometry, OffsetsPolygonTestAndEdgeDistance) {
  const GeoPoint east = sphericalDestination(kCamera, 90, 2000);
  const PlanarOffset offset = localOffset(kCamera, east);
  // A great circle leaving due east at this latitude bends some 0.33 m south within 2 km. An
  // offset of y = 0 therefore follows from distance and starting bearing, not from the difference
  // in latitude.
  EXPECT_NEAR(offset.x, 2000, 1e-6);
  EXPECT_NEAR(offset.y, 0, 1e-6);
  EXPECT_NEAR(offsetLength({3, 4}), 5, 1e-12);

  const std::vector<PlanarOffset> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    PlanarOffset point;
    bool inside;
    double edgeDistance;
  };
  // The square does not repeat its first corner, so the edge from (0, 10) to (0, 0) is implied;
  // (1, 2) and (-3, 5) are nearest to it. (13, 14) is nearest to the corner (10, 10), 3 and 4
  // away: 5. Distances are positive inside as well as outside.
  for (const Case& c : {Case{{5, 5}, true, 5}, Case{{1, 2}, true, 1}, Case{{-3, 5}, false, 3},
                        Case{{13, 14}, false, 5}, Case{{5, 20}, false, 10}}) {
    EXPECT_EQ(pointInPolygon(square, c.point), c.inside) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(distanceToPolygonEdges(square, c.point), c.edgeDistance, 1e-12);
  }
  EXPECT_FALSE(pointInPolygon({}, {0, 0}));
  EXPECT_EQ(distanceToPolygonEdges({}, {0, 0}), std::numeric_limits<double>::infinity());
  // Both edges have no length, so the distance is that to the point itself: 3 and 4 give 5, not a
  // NaN from dividing by zero.
  EXPECT_NEAR(distanceToPolygonEdges({{1, 1}, {1, 1}}, {4, 5}), 5, 1e-12);
}

TEST(TileXFraction, CoversTheZoomRange) {
  EXPECT_DOUBLE_EQ(tileXFraction(0, 0), 0.5);
  EXPECT_DOUBLE_EQ(tileXFraction(3, -180), 0);
  // (90 + 180) / 360 of the 256 tiles at zoom 8 is 192.
  EXPECT_DOUBLE_EQ(tileXFraction(8, 90), 192);
  // 2^63 tiles no longer fit a signed 64-bit count.
  EXPECT_DOUBLE_EQ(tileXFraction(63, 180), std::ldexp(1.0, 63));
  EXPECT_EQ(tileXFraction(64, 90), 0);
  EXPECT_THROW(tileXFraction(-1, 0), std::invalid_argument);
}

TEST(VisibilityRing, EveryPointLiesAtTheRadiusAroundTheCentre) {
  // In radians, about 97 degrees: more than a quarter turn, so the ring lies in the half of the
  // sphere facing away from the centre.
  constexpr double radius = 1.7;
  // A ring needs two axes square to its centre. A cross product with the z axis vanishes for the
  // first centre and is short for the last, which lies near the south pole.
  for (const Vector3 centre : {Vector3{0, 0, 1}, unitVector({1, 2, 0.5}), unitVector({0.1, 0, -0.98})}) {
    const auto ring = visibilityRing(centre, radius);
    ASSERT_EQ(ring.size(), 720u);
    for (const GeoPoint& p : ring) {
      const double lat = p.latitude * std::numbers::pi / 180;
      const double lng = p.longitude * std::numbers::pi / 180;
      const Vector3 v{std::cos(lat) * std::cos(lng), std::cos(lat) * std::sin(lng), std::sin(lat)};
      EXPECT_NEAR(std::acos(v[0] * centre[0] + v[1] * centre[1] + v[2] * centre[2]), radius, 1e-9);
    }
  }
}

}  // namespace
}  // namespace orvane::weather
