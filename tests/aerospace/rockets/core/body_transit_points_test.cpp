/*
 * Checks the ground points from which an object on a track is seen in front of the Sun. The main
 * test does not repeat stored results: it takes the computed point, works out the directions to
 * the object and to the Sun from there, and requires them to agree. The others cover the distance
 * estimate, the conditions under which a track point gives no result, and longitude wrapping.
 */
#include "aerospace/rockets/core/body_transit_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"

namespace orvane::aerospace {
namespace {

constexpr double kDeg = std::numbers::pi / 180;
// Noon at Cape Canaveral in March: the Sun stands about 55 degrees high.
const base::DateTime kNoon = base::DateTime::utc(2025, 3, 1, 17, 20);

TEST(BodyTransit, DistanceEstimateMatchesTheFlatCaseForALowObject) {
  EXPECT_NEAR(transitDistanceEstimate(45, 10, 1.5e8), 10, 0.02);
  // On flat ground the distance is height over tangent: 10 km at 30 degrees gives about 17.3 km.
  // The tolerances leave room for the Earth's curvature.
  EXPECT_NEAR(transitDistanceEstimate(30, 10, 1.5e8), 10 / std::tan(30 * kDeg), 0.05);
  // A line that never meets the sphere.
  EXPECT_TRUE(std::isinf(transitDistanceEstimate(89.9, 10, -1.5e8)));
}

TEST(BodyTransit, CentrePointSeesTheObjectOnTheSun) {
  const std::vector<TimedTrackPoint> track{{28.8, -80.2, 60, kNoon}};
  const auto points = trackBodyTransitPoints(astro::Body::Sun, track);
  ASSERT_EQ(points.size(), 1u);
  const BodyTransitPoint& p = points[0];
  const auto time = astro::astroTimeFromEpochMillis(kNoon.millisecondsSinceEpoch());
  const auto [distance, sun] = astro::bodyHorizontalAt(astro::Body::Sun, time, p.latitude, p.longitude);
  // The object's elevation from the centre point, on the 6371 km sphere.
  const double lat1 = p.latitude * kDeg, lat2 = 28.8 * kDeg, dl = (-80.2 - p.longitude) * kDeg;
  const double a = std::pow(std::sin((lat2 - lat1) / 2), 2) + std::cos(lat1) * std::cos(lat2) * std::pow(std::sin(dl / 2), 2);
  // The haversine formula gives the angle at the Earth's centre between the two places. The object
  // is 6371 + 60 = 6431 km from that centre, and its elevation follows from its height above and
  // distance along the observer's horizontal plane.
  const double d = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
  const double elevation = std::atan2(std::cos(d) * 6431 - 6371, 6431 * std::sin(d)) / kDeg;
  EXPECT_NEAR(elevation, sun.altitude, 0.01);
  EXPECT_NEAR(p.bodyAzimuthDeg, sun.azimuth, 0.5);
  // With the Sun near 55 degrees the object is about 73 km away, and the Sun's angular radius of
  // roughly 0.27 degrees spans some 0.34 km there.
  EXPECT_GT(p.halfWidthKm, 0.2);
  EXPECT_LT(p.halfWidthKm, 0.6);
  EXPECT_GT(p.nearExtentKm, 0);
  EXPECT_GT(p.farExtentKm, 0);
  EXPECT_EQ(p.instant, kNoon);
  EXPECT_GE(p.longitude, -180);
  EXPECT_LT(p.longitude, 180);
}

TEST(BodyTransit, SkipsLowObjectsAndALowBody) {
  const std::vector<TimedTrackPoint> low{{28.8, -80.2, 0.9, kNoon}, {28.8, -80.2, 1.0, kNoon}};
  // The lower limit is inclusive: 0.9 km is skipped and 1.0 km is kept.
  EXPECT_EQ(trackBodyTransitPoints(astro::Body::Sun, low).size(), 1u);
  const base::DateTime night = base::DateTime::utc(2025, 3, 2, 5);
  EXPECT_TRUE(trackBodyTransitPoints(astro::Body::Sun, {{28.8, -80.2, 60, night}}).empty());
  // An object under the ground of a high plateau is not above it.
  const GroundElevationKm plateau = [](double, double) { return std::optional<double>(70); };
  EXPECT_TRUE(trackBodyTransitPoints(astro::Body::Sun, {{28.8, -80.2, 60, kNoon}}, plateau).empty());
  // A lookup without a value for the place must give the same points as passing no lookup.
  const GroundElevationKm nothing = [](double, double) { return std::optional<double>(); };
  EXPECT_EQ(trackBodyTransitPoints(astro::Body::Sun, {{28.8, -80.2, 60, kNoon}}, nothing),
            trackBodyTransitPoints(astro::Body::Sun, {{28.8, -80.2, 60, kNoon}}));
}

TEST(BodyTransit, SphereDestinationWrapsTheLongitude) {
  // The distance is 0.2 degrees of arc on the 6371 km sphere, so going east from 179.9 reaches
  // 180.1, written as -179.9.
  const auto [lat, lng] = sphereDestinationKm(0, 179.9, 90, 111.19492664455873 * 0.2);
  EXPECT_NEAR(lat, 0, 1e-9);
  EXPECT_NEAR(lng, -179.9, 1e-9);
}

}  // namespace
}  // namespace orvane::aerospace
