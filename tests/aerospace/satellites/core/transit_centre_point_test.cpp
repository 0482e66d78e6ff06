/*
 * Checks the search for the ground point from which the spacecraft stands over the centre of the
 * Sun's disc. The shadow offset and the damped step are tested on their own with fixed numbers;
 * the full solve then runs on the ISS fixture and is checked backwards, by looking from the point
 * it returned. The last two tests scan forward from a fixed start time and count the cases they
 * meet, so a scan that meets none fails instead of passing unnoticed.
 */
#include "aerospace/satellites/core/transit_centre_point.h"

#include <gtest/gtest.h>

#include <cmath>

#include "aerospace/satellites/core/body_disk.h"
#include "aerospace/satellites/core/iss_transit_fixture.h"
#include "common/geo/china_datums.h"

namespace orvane::aerospace {
namespace {

TEST(TransitCentrePoint, ShadowOffsetFirstGuess) {
  // 420 km up: the flat-ground offset at 45 degrees would be 420 km; the
  // curved Zuzur puts the point a little farther.
  EXPECT_NEAR(*shadowOffsetGuessKm(45, 420'000, 1, 6'371'000), 435.2, 0.1);
  // Flat ground would give 420 / tan 30° = 727.5 km, so the curvature adds far more here than at
  // 45 degrees.
  EXPECT_NEAR(*shadowOffsetGuessKm(30, 420'000, 1, 6'371'000), 821.3, 0.1);
  // Close to the zenith the curvature no longer shows: 420 · tan 0.01° = 0.0733 km.
  EXPECT_NEAR(*shadowOffsetGuessKm(89.99, 420'000, 1, 6'371'000), 0.0733, 1e-3);
  // Below the horizon there is no positive offset.
  EXPECT_FALSE(shadowOffsetGuessKm(-5, 420'000, 1, 6'371'000).has_value());
  // On the horizon (|altitude| under 0.001 degree) the other branch answers.
  EXPECT_NEAR(*shadowOffsetGuessKm(0.0005, 420'000, 1, 6'371'000),
              6'371 * (M_PI - 2 * std::asin(std::sqrt(2 * 6'371'000.0 * 420'000 + 420'000.0 * 420'000) / 6'371'000)),
              1e-6);
}

TEST(TransitCentrePoint, NewtonStepsAreDampedToTwoDegrees) {
  // The larger component is cut to 2 and the other shrinks by the same factor, which keeps the
  // direction: 10 → 2 is a factor of 0.2, so 5 → 1.
  const LatLngStep big = dampedNewtonStep(10, 5);
  EXPECT_DOUBLE_EQ(big.dLat, 2);
  EXPECT_DOUBLE_EQ(big.dLng, 1);
  // The size decides, not the sign: 8 → 2 is a factor of 0.25, and the step stays westward.
  const LatLngStep west = dampedNewtonStep(1, -8);
  EXPECT_DOUBLE_EQ(west.dLat, 0.25);
  EXPECT_DOUBLE_EQ(west.dLng, -2);
  const LatLngStep small = dampedNewtonStep(1.5, -0.5);  // within 2 degrees: unchanged
  EXPECT_EQ(small.dLat, 1.5);
  EXPECT_EQ(small.dLng, -0.5);
}

TEST(TransitCentrePoint, FromTheCentrePointTheSpacecraftCoversTheCentre) {
  SatelliteTracker tracker = testing::issTracker();
  const auto centre = testing::firstHighSunCentre(tracker);
  ASSERT_TRUE(centre);
  const SkyOffset offset = transitOffsetAt(tracker, TransitTarget::sun, centre->time, centre->point);
  EXPECT_LT(std::hypot(offset.east, offset.up), 1e-7);
  const BodySkyPosition sun =
      bodySkyPositionAt(TransitTarget::sun, centre->time, centre->point.latitude, centre->point.longitude);
  // Compared without a tolerance: the stored angles must belong to the final point, not to an
  // earlier step of the solve.
  EXPECT_EQ(centre->bodyAzimuthDeg, sun.azimuthDeg);
  EXPECT_EQ(centre->bodyAltitudeDeg, sun.altitudeDeg);
  // A radius of 0.00465 AU seen from about 1.008 AU, the Sun's distance in early May, spans 0.264
  // degrees.
  EXPECT_NEAR(centre->bodyRadiusDeg, 0.2645, 0.002);
  EXPECT_GE(centre->point.longitude, -180);
  EXPECT_LE(centre->point.longitude, 180);
  // The solve from a start a few degrees off lands on the same point.
  const auto again = refineCentrePoint(tracker, TransitTarget::sun, centre->time,
                                       {centre->point.latitude + 1.5, centre->point.longitude - 2});
  ASSERT_TRUE(again);
  EXPECT_NEAR(again->latitude, centre->point.latitude, 1e-6);
  EXPECT_NEAR(again->longitude, centre->point.longitude, 1e-6);
}

TEST(TransitCentrePoint, AcrossTheAntimeridian) {
  // Where the sunlit track crosses longitude 180, the centre points 10 s
  // apart keep their longitudes in -180..180 and stay a few dozen km apart.
  SatelliteTracker tracker = testing::issTracker();
  const auto start = base::DateTime::utc(2024, 5, 1, 12);
  int crossings = 0;
  double previousLng = propagateSatelliteAt(tracker, start).subSatellitePoint.longitude;
  for (int s = 10; s < 24 * 3600 && crossings == 0; s += 10) {
    const auto t = start.add(base::Duration::seconds(s));
    const SubSatellitePoint sub = propagateSatelliteAt(tracker, t).subSatellitePoint;
    const bool jumped = std::abs(sub.longitude - previousLng) > 180;
    previousLng = sub.longitude;
    // With the Sun at 30 degrees or more under the spacecraft, the centre point lies near the
    // track, so it should cross longitude 180 too.
    if (!jumped || bodySkyPositionAt(TransitTarget::sun, t, sub.latitude, sub.longitude).altitudeDeg < 30) continue;
    std::optional<TransitCentrePoint> previous;
    // The centre point is offset from the track and crosses at another moment, hence five minutes
    // searched on either side.
    for (int d = -300; d <= 300; d += 10) {
      const auto c = transitCentrePointAt(tracker, TransitTarget::sun, t.add(base::Duration::seconds(d)));
      if (!c) continue;
      EXPECT_GE(c->point.longitude, -180);
      // Half-open: a point exactly on the antimeridian has to read -180.
      EXPECT_LT(c->point.longitude, 180);
      if (previous && std::abs(c->point.longitude - previous->point.longitude) > 180) {
        ++crossings;
        EXPECT_LT(common::haversineKm(previous->point.latitude, previous->point.longitude, c->point.latitude,
                                      c->point.longitude),
                  100);
      }
      previous = c;
    }
  }
  // The outer loop ends after the first window with a crossing, so one is expected; zero would
  // mean no suitable pass was found.
  EXPECT_EQ(crossings, 1);
}

TEST(TransitCentrePoint, NoneWhileTheTargetIsDownUnderTheSpacecraft) {
  SatelliteTracker tracker = testing::issTracker();
  int checked = 0;
  for (int minute = 0; minute < 200; minute += 5) {
    const auto t = base::DateTime::utc(2024, 5, 1, 12).add(base::Duration::minutes(minute));
    const SubSatellitePoint sub = propagateSatelliteAt(tracker, t).subSatellitePoint;
    if (bodySkyPositionAt(TransitTarget::sun, t, sub.latitude, sub.longitude).altitudeDeg > 0) continue;
    EXPECT_FALSE(transitCentrePointAt(tracker, TransitTarget::sun, t).has_value());
    ++checked;
  }
  // Of the 40 instants, at least six must have had the Sun down, or the loop proved too little.
  EXPECT_GT(checked, 5);
}

}  // namespace
}  // namespace orvane::aerospace
