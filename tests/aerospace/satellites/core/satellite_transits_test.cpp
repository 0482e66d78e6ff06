/*
 * Tests the search for moments when a satellite crosses the disk of the Sun, Moon or a planet as
 * seen from a place. The small parts come first: body table, angles, search limits, path width,
 * merging of nearby results and crossing time. The last test joins them: it finds a point on the
 * ground from which the ISS covers the Sun's centre, then expects the search, run for that point,
 * to find the same transit and the path outline to run through it.
 */
#include "aerospace/satellites/core/satellite_transits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "aerospace/satellites/core/tle_text.h"

namespace orvane::aerospace {
namespace {

// The epoch field 24122.5 is day 122 of 2024 at noon, 1 May 12:00 UTC, which is also where
// firstSunCentre starts, so propagation stays close to the epoch.
const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

TEST(TransitBodies, TheTableOfBodies) {
  const struct {
    TransitBody body;
    const char* label;
    double radius;
  } rows[] = {
      {TransitBody::sun, "Sun", 0.0046504672612422675},
      {TransitBody::moon, "Moon", 0.000011618480877914597},
      {TransitBody::mercury, "Mercury", 0.000016308387203180625},
      {TransitBody::venus, "Venus", 0.00004045378434898082},
      {TransitBody::mars, "Mars", 0.00002265740805229361},
      {TransitBody::jupiter, "Jupiter", 0.0004673261703330576},
      {TransitBody::saturn, "Saturn", 0.0003892568773273821},
      {TransitBody::uranus, "Uranus", 0.00016953449860518383},
      {TransitBody::neptune, "Neptune", 0.00016458790413440724},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(transitBodyLabel(r.body), r.label);
    EXPECT_EQ(transitBodyRadiusAu(r.body), r.radius) << r.label;
  }
}

TEST(TransitBodies, SmallSkyAndGroundGeometry) {
  EXPECT_DOUBLE_EQ(wrapDegrees180(190), -170);
  // The range is half open: -180 is reported as +180, so a half turn has a single value.
  EXPECT_DOUBLE_EQ(wrapDegrees180(-180), 180);
  EXPECT_DOUBLE_EQ(wrapDegrees180(180), 180);
  EXPECT_NEAR(bearingBetween({0, 0}, {1, 0}), 0, 1e-9);
  EXPECT_NEAR(bearingBetween({0, 0}, {0, 1}), 90, 1e-9);
  EXPECT_NEAR(bearingBetween({0, 0}, {-1, 0}), 180, 1e-9);
  // Bearings run from 0 up to 360, so due west is 270 and not -90.
  EXPECT_NEAR(bearingBetween({0, 0}, {0, -1}), 270, 1e-9);
  // Straight up, straight along the horizon, across north.
  EXPECT_NEAR(skyMotionAngle(10, 10, 10, 20), 90, 1e-9);
  // The angle is measured from growing azimuth toward the zenith, so level motion to the right is
  // 0.
  EXPECT_NEAR(skyMotionAngle(10, 0, 20, 0), 0, 1e-9);
  // From 355 to 5 is +10 degrees; an unwrapped difference of -350 would turn the answer to 180.
  EXPECT_NEAR(skyMotionAngle(355, 0, 5, 0), 0, 1e-9);
}

TEST(TransitBodies, TheSunsDiskFromAPlace) {
  // Near local noon at the June solstice at 45° N the Sun stands about 68.4° high.
  const auto disk = bodyDiskPosition(observerAt(45, 0), TransitBody::sun, base::DateTime::utc(2024, 6, 20, 12, 2));
  // The noon altitude is 90 - 45 + 23.4 = 68.4, with the Sun due south.
  EXPECT_NEAR(disk.altitude, 68.4, 0.3);
  EXPECT_NEAR(disk.azimuth, 180, 2);
  // A radius of 0.00465 AU seen from about 1.016 AU, near the Sun's greatest distance, spans 0.262
  // degrees.
  EXPECT_NEAR(disk.angularRadius, 0.2623, 0.001);
  // The memo answers the same for the same millisecond.
  const auto again = bodyDiskPosition(observerAt(45, 0), TransitBody::sun, base::DateTime::utc(2024, 6, 20, 12, 2));
  EXPECT_EQ(again.altitude, disk.altitude);
}

TEST(SatelliteTransits, SearchThresholdAndRevolutions) {
  EXPECT_NEAR(transitSearchThreshold(400, 20), std::asin(0.05) * 180 / M_PI + 1.5, 1e-12);
  // asin(20 / 400) is 2.866 degrees, and the margin of 1.5 brings it to 4.366.
  EXPECT_NEAR(transitSearchThreshold(400, 20), 4.366, 5e-4);
  // A zero in either argument gives the fixed 2.5 instead of the formula, which also avoids
  // dividing by a zero distance.
  EXPECT_EQ(transitSearchThreshold(0, 20), 2.5);
  EXPECT_EQ(transitSearchThreshold(400, 0), 2.5);
  // The ratio 10000 / 400 = 25 has no arcsine, so it is capped at 0.95.
  EXPECT_NEAR(transitSearchThreshold(400, 10'000), std::asin(0.95) * 180 / M_PI + 1.5, 1e-12);
  // The count does not start from zero: an argument of 0 still searches 19 revolutions, and going
  // to 1 adds 17.
  EXPECT_EQ(transitSearchRevolutions(0), 19);
  EXPECT_EQ(transitSearchRevolutions(1), 36);
}

TEST(SatelliteTransits, FallbackHalfWidth) {
  // cos m > 0.3: r·tan(R / cos m) / sin(alt) · cos(az − (θ − 90)).
  const double r = 0.25 * M_PI / 180;
  // Here θ - 90 equals the azimuth of 180, so the cosine is 1, and sin 30° = 0.5 is the divisor.
  EXPECT_NEAR(fallbackPathHalfWidth(180, 30, 0.25, 270, 500, 0), 500 * std::tan(r) / 0.5, 1e-9);
  // Otherwise r·tan(R / sin m) · cos(az + 90 − (θ − 90)).
  EXPECT_NEAR(fallbackPathHalfWidth(0, 30, 0.25, 0, 500, 90), 500 * std::tan(r), 1e-9);
  // Zero and non-finite widths give 0.
  EXPECT_EQ(fallbackPathHalfWidth(180, 0, 0.25, 270, 500, 0), 0);
  // The cosine of 90 - 180 degrees is zero only up to rounding, so the check accepts a tiny
  // remainder.
  EXPECT_EQ(fallbackPathHalfWidth(90, 30, 0.25, 270, 500, 0) < 1e-9, true);
}

// Predictions for one body that lie close in time count as one event, and the one least far
// outside the path is kept. Here 200 s apart is the same event and 400 s apart is not. The order
// of the calls matters, since each one is judged against what the earlier ones left.
TEST(SatelliteTransits, NearbyMinimaKeepTheOneNearestThePath) {
  const auto t0 = base::DateTime::utc(2024, 5, 1, 12);
  auto at = [&](int seconds, double outside, TransitBody body = TransitBody::sun) {
    StationTransitPrediction p;
    p.time = t0.add(base::Duration::seconds(seconds));
    p.distanceOutsidePathKm = outside;
    p.body = body;
    return p;
  };
  std::vector<StationTransitPrediction> found;
  keepTransitPrediction(found, at(0, 5));
  keepTransitPrediction(found, at(200, 5));  // not strictly nearer: the first stays
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].time, t0);
  keepTransitPrediction(found, at(200, 2));  // nearer: replaces it
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].time, at(200, 2).time);
  keepTransitPrediction(found, at(600, 9));  // 400 s on: both remain
  keepTransitPrediction(found, at(210, 0, TransitBody::moon));  // another body
  // The Moon entry is only 10 s from the Sun entry at 200 s, yet it stays because merging is per
  // body.
  EXPECT_EQ(found.size(), 3u);
}

// The time is the chord across the disk divided by the relative speed. With separation 0.15 and
// radius 0.25 the half chord is √(0.0625 - 0.0225) = 0.2, so 0.4 degrees at 0.5 degrees per second
// take 0.8 s.
TEST(SatelliteTransits, CrossingTimeOnlyInsideThePath) {
  // Offset equal to the half-width still counts as inside.
  EXPECT_NEAR(transitCrossingSeconds({5, 5}, 0.15, 0.25, 0.5), 2 * std::sqrt(0.25 * 0.25 - 0.15 * 0.15) / 0.5, 1e-12);
  // An offset 1e-7 over the half-width still counts as inside, which absorbs rounding at the edge;
  // 0.001 over does not.
  EXPECT_NEAR(transitCrossingSeconds({5 + 1e-7, 5}, 0.15, 0.25, 0.5), 0.8, 1e-12);
  EXPECT_EQ(transitCrossingSeconds({5.001, 5}, 0.15, 0.25, 0.5), 0);
  EXPECT_EQ(transitCrossingSeconds({0, 5}, 0.25, 0.25, 0.5), 0);  // separation not below the radius
  EXPECT_EQ(transitCrossingSeconds({0, 5}, 0.1, 0.25, 0), 0);     // no relative motion
}

TEST(SatelliteTransits, SamplingCallbacks) {
  // Fractional milliseconds are rounded to the nearest one: .4 goes down and .6 goes up.
  EXPECT_EQ(transitSampleInstant(1'714'564'800'000.4), base::DateTime::utc(2024, 5, 1, 12));
  EXPECT_EQ(transitSampleInstant(1'714'564'800'000.6), base::DateTime::utc(2024, 5, 1, 12, 0, 0, 1));
  EXPECT_EQ(transitQueryCatalogNumber({"ISS", parseTle(kIss), 0.1}), 25544);
  // Both ends of the window belong to it.
  EXPECT_FALSE(outsideTransitWindow(100, 100, 200));
  EXPECT_FALSE(outsideTransitWindow(200, 100, 200));
  EXPECT_TRUE(outsideTransitWindow(99.9, 100, 200));
  EXPECT_TRUE(outsideTransitWindow(200.1, 100, 200));
}

// A moment when the ISS stands in front of the Sun for some ground point.
struct Transit {
  base::DateTime time;
  TransitCentre centre;
};
// Steps through one day in two-minute steps and returns the first moment that has a centre point
// with the Sun more than 20 degrees high there. It gives nullopt if there is none, so the caller
// must check before use.
std::optional<Transit> firstSunCentre(SatelliteTracker& tracker) {
  const auto start = base::DateTime::utc(2024, 5, 1, 12);
  for (int minute = 0; minute < 24 * 60; minute += 2) {
    const auto t = start.add(base::Duration::minutes(minute));
    if (auto c = transitCentreAt(tracker, TransitBody::sun, t); c && c->body.altitude > 20) return Transit{t, *c};
  }
  return std::nullopt;
}

TEST(SatelliteTransits, AnObserverOnTheCentreLineSeesTheTransit) {
  SatelliteTracker tracker = initOrbitPropagator(parseTle(kIss));
  const auto found = firstSunCentre(tracker);
  ASSERT_TRUE(found);
  const PathPoint p = found->centre.point;
  // From the centre point the ISS covers the Sun's centre.
  EXPECT_LT(separationSeenFrom(tracker, TransitBody::sun, found->time, p.latitude, p.longitude), 1e-3);

  // The search starts two hours before the known moment so that the transit lies well inside its
  // span, and it looks within 20 km of the place.
  const auto predictions = searchSatelliteTransits(1, {{"ISS", parseTle(kIss), 0.109}},
                                                   found->time.subtract(base::Duration::hours(2)), p.latitude,
                                                   p.longitude, 20, {TransitBody::sun});
  ASSERT_FALSE(predictions.empty());
  const StationTransitPrediction* hit = nullptr;
  for (const auto& q : predictions) {
    // The search finds the moment by itself, so it may differ slightly from the known one; 2 s is
    // narrow enough to exclude other transits. `hit` points into `predictions`, which must stay
    // unchanged while it is used.
    if (std::abs(q.time.difference(found->time).inMicroseconds()) < 2'000'000) hit = &q;
  }
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name, "ISS");
  EXPECT_EQ(hit->body, TransitBody::sun);
  EXPECT_LT(hit->separation, 0.01);
  EXPECT_LT(hit->distanceOutsidePathKm, 1e-6);
  EXPECT_GT(hit->pathHalfWidthKm, 1);
  EXPECT_GT(hit->crossingDurationSeconds, 0.1);
  EXPECT_LT(hit->crossingDurationSeconds, 3);
  EXPECT_GT(hit->relativeAngularSpeed, 0);
  // The size of 0.109 km over the range is an angle in radians, and 206264.806 turns it into
  // arcseconds: about 53.5 at 420 km.
  EXPECT_NEAR(hit->apparentSizeArcsec, 0.109 * 206264.806 / hit->satelliteRangeKm, 1e-9);
  EXPECT_GT(hit->sunAltitude, 20);
  EXPECT_TRUE(hit->sunlit);
  EXPECT_GE(hit->moonIlluminatedPercent, 0);
  EXPECT_LE(hit->moonIlluminatedPercent, 100);

  // Its ground path runs through the centre point with an outline around it.
  const auto path = buildTransitPathOutline(tracker, TransitBody::sun, found->time);
  ASSERT_TRUE(path);
  ASSERT_GE(path->centreLine.size(), 3u);
  // Each point of the centre line contributes two points to the outline.
  EXPECT_EQ(path->outline.size(), 2 * path->centreLine.size());
  bool through = false;
  // The path is built for the very instant of the centre point, so one of its points must coincide
  // with it to 1e-9 degrees.
  for (const auto& q : path->centreLine) {
    through = through || (std::abs(q.latitude - p.latitude) < 1e-9 && std::abs(q.longitude - p.longitude) < 1e-9);
  }
  EXPECT_TRUE(through);

  // Radius 0 keeps only observers inside the path; 300 km off the line the transit is missed.
  const PathPoint off = destinationPoint(p.latitude, p.longitude, bearingBetween(path->centreLine.front(),
                                                                                   path->centreLine.back()) + 90,
                                         300);
  const auto missed = searchSatelliteTransits(1, {{"ISS", parseTle(kIss), 0.109}},
                                              found->time.subtract(base::Duration::hours(2)), off.latitude,
                                              off.longitude, 0, {TransitBody::sun});
  // Other transits may pass over this place, so the list need not be empty, but whatever is in it
  // must have the place inside its path.
  for (const auto& q : missed) EXPECT_LE(q.distanceOutsidePathKm, 1e-6);
  // A limit of 1 keeps the earliest.
  const auto one = searchSatelliteTransits(1, {{"ISS", parseTle(kIss), 0.109}},
                                           found->time.subtract(base::Duration::hours(2)), p.latitude, p.longitude,
                                           20, {TransitBody::sun, TransitBody::moon}, 1);
  ASSERT_EQ(one.size(), 1u);
  // The Moon is searched as well this time, yet the single result must still be the earliest one
  // from the Sun-only search.
  EXPECT_EQ(one[0].time, predictions.front().time);
}

}  // namespace
}  // namespace orvane::aerospace
