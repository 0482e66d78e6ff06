#include "aerospace/satellites/core/transit_geodesy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/geo/china_datums.h"

namespace orvane::aerospace {
namespace {

TEST(TransitGeodesy, DistanceFromTheCentreLine) {
  const std::vector<LatLngPair> line{{0, 0}, {0, 1}, {1, 1}};
  // On a vertex, beside a segment, and beyond the end of the line.
  EXPECT_NEAR(*distanceToCentreLineKm(line, std::nullopt, 0, 1), 0, 1e-9);
  EXPECT_NEAR(*distanceToCentreLineKm(line, std::nullopt, 0.1, 0.5), 0.1 * 111.19, 1e-6);
  EXPECT_NEAR(*distanceToCentreLineKm(line, std::nullopt, 2, 1), 111.19, 1e-6);
  EXPECT_NEAR(pointSegmentDistanceKm(0, -1, 0, 0, 0, 1), 111.19, 1e-9);  // before the start: to the start
  EXPECT_NEAR(pointSegmentDistanceKm(3, 4, 3, 4, 3, 4), 0, 1e-12);      // a zero-length segment
  // One point, or none and the nearest centre point, or nothing at all.
  const std::vector<LatLngPair> one{{10, 10}};
  EXPECT_NEAR(*distanceToCentreLineKm(one, LatLngPair{50, 50}, 11, 10), common::haversineKm(11, 10, 10, 10), 1e-9);
  EXPECT_NEAR(*distanceToCentreLineKm(std::nullopt, LatLngPair{10, 10}, 11, 10), common::haversineKm(11, 10, 10, 10),
              1e-9);
  EXPECT_NEAR(*distanceToCentreLineKm(std::vector<LatLngPair>{}, LatLngPair{10, 10}, 10, 10), 0, 1e-9);
  EXPECT_FALSE(distanceToCentreLineKm(std::nullopt, std::nullopt, 0, 0).has_value());
  // The flat frame wraps longitudes across the antimeridian: 0.15 degrees
  // beyond the segment's end.
  EXPECT_NEAR(pointSegmentDistanceKm(0, -179.9, 0, 179.9, 0, 179.95), 0.15 * 111.19, 1e-6);
}

TEST(TransitGeodesy, InsideCorridorAndRegion) {
  const std::vector<LatLngPair> square{{0, 0}, {0, 2}, {2, 2}, {2, 0}};
  EXPECT_TRUE(insideCorridor(square, 1, 1));
  EXPECT_FALSE(insideCorridor(square, 1, 3));
  EXPECT_FALSE(insideCorridor(square, 3, 1));
  EXPECT_FALSE(insideCorridor(std::vector<LatLngPair>{{0, 0}, {2, 2}}, 1, 1));  // two vertices never hold a place
  EXPECT_FALSE(insideCorridor(std::nullopt, 1, 1));
  EXPECT_TRUE(insideRegion(square, 1, 1));
  EXPECT_FALSE(insideRegion(square, 1, 2.5));
  // The region test works in the place's own frame, across the antimeridian too.
  const std::vector<LatLngPair> across{{-1, 179}, {-1, -179}, {1, -179}, {1, 179}};
  EXPECT_TRUE(insideRegion(across, 0, 179.9));
  EXPECT_TRUE(insideRegion(across, 0, -179.9));
  EXPECT_FALSE(insideRegion(across, 0, 178));
}

TEST(TransitGeodesy, LocalTangentProjection) {
  LocalTangentProjection p;
  initLocalTangentProjection(p, 60, 10);
  EXPECT_NEAR(p.kmPerDegreeLongitude, 111.195 * 0.5, 1e-9);
  const auto xy = p.project(61, 11);
  EXPECT_NEAR(xy[0], 111.195 * 0.5, 1e-9);
  EXPECT_NEAR(xy[1], 111.195, 1e-9);
  initLocalTangentProjection(p, 89.9, 0);
  EXPECT_NEAR(p.kmPerDegreeLongitude, 1.11195, 1e-12);  // the 0.01 floor
  initLocalTangentProjection(p, -30, 179);
  EXPECT_NEAR(p.project(-30, -179)[0], 2 * p.kmPerDegreeLongitude, 1e-9);
}

TEST(TransitGeodesy, BearingsAndDestinations) {
  EXPECT_NEAR(initialBearingDeg({0, 0}, {0, 1}), 90, 1e-12);
  EXPECT_NEAR(initialBearingDeg({0, 0}, {0, -1}), 270, 1e-12);
  EXPECT_NEAR(initialBearingDeg({0, 0}, {1, 0}), 0, 1e-12);
  EXPECT_NEAR(initialBearingDeg({0, 0}, {-1, 0}), 180, 1e-12);
  // East over the antimeridian: a longitude near -179.2, not 180.8.
  const common::GeoPoint east = vincentyDestination(0, 179.9, 90, 100'000);
  EXPECT_NEAR(east.longitude, 179.9 + 100'000 / 111'319.49 - 360, 1e-4);
  EXPECT_NEAR(east.latitude, 0, 1e-9);
  // One degree of meridian arc at the equator is 110574.4 m on WGS-84.
  EXPECT_NEAR(vincentyDestination(0, 0, 0, 110'574.4).latitude, 1, 1e-5);
  EXPECT_NEAR(vincentyDestination(45, 7, 123, 0).latitude, 45, 1e-12);
}

TEST(TransitGeodesy, EllipsoidRadiusAndModelExtent) {
  EXPECT_NEAR(ellipsoidRadiusM(0), 6378137.0, 1e-6);
  EXPECT_NEAR(ellipsoidRadiusM(90), 6356752.314245179, 1e-6);
  EXPECT_NEAR(ellipsoidRadiusM(-90), 6356752.314245179, 1e-6);
  EXPECT_GT(ellipsoidRadiusM(45), 6356752.3);
  EXPECT_LT(ellipsoidRadiusM(45), 6378137.0);
  EXPECT_EQ(largerHorizontalExtent({-1, 2, 0, 5}), 5);
  EXPECT_EQ(largerHorizontalExtent({-1, 7, 0, 5}), 8);
  EXPECT_EQ(largerHorizontalExtent({}), 0);
  EXPECT_TRUE(std::isnan(largerHorizontalExtent({std::numeric_limits<double>::quiet_NaN(), 1, 0, 5})));
}

}  // namespace
}  // namespace orvane::aerospace
