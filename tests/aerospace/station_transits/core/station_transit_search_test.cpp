/*
 * Checks the transit search from its small helpers up to a full prediction. The first four tests
 * pin down the search threshold, the merging of nearby minima, the crossing time and the sampling
 * callbacks with hand-made numbers. The last test has no stored ephemeris to compare with, so it
 * derives its own reference: it finds a point on the ground where the station covers the Sun, then
 * expects the search, started two hours earlier at that point, to find the same moment. One
 * tracker built from the shared element set serves the reference, the separation check and the
 * corridor.
 */
#include "aerospace/station_transits/core/station_transit_search.h"

#include <gtest/gtest.h>

#include <cmath>

#include "aerospace/satellites/core/body_disk.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/core/transit_centre_point.h"
#include "aerospace/satellites/core/transit_corridor.h"
#include "aerospace/satellites/core/transit_geodesy.h"
#include "aerospace/satellites/core/satellite_coordinates.h"

namespace orvane::aerospace {
namespace {

// The epoch field 24122.5 is day 122.5 of 2024, noon UTC on 1 May, which is also where
// firstSunCentre starts. Moving one without the other makes the propagation span longer.
const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

// The threshold is asin(second / first) in degrees plus 1.5, so 20 / 400 gives 2.866 + 1.5 =
// 4.366. The ratio is capped at 0.95, which keeps asin defined when 10'000 / 400 would be 25. A
// zero in either place gives 2.5.
TEST(SatelliteTransits, SearchThresholdAndRevolutions) {
  EXPECT_NEAR(transitSearchThreshold(400, 20), std::asin(0.05) * 180 / M_PI + 1.5, 1e-12);
  EXPECT_NEAR(transitSearchThreshold(400, 20), 4.366, 5e-4);
  EXPECT_EQ(transitSearchThreshold(0, 20), 2.5);
  EXPECT_EQ(transitSearchThreshold(400, 0), 2.5);
  EXPECT_NEAR(transitSearchThreshold(400, 10'000), std::asin(0.95) * 180 / M_PI + 1.5, 1e-12);
  EXPECT_EQ(transitSearchRevolutions(0), 19);
  EXPECT_EQ(transitSearchRevolutions(1), 36);
}

TEST(SatelliteTransits, NearbyMinimaKeepTheOneNearestThePath) {
  const auto t0 = base::DateTime::utc(2024, 5, 1, 12);
  auto at = [&](int seconds, double outside, TransitTarget target = TransitTarget::sun) {
    StationTransitPrediction p;
    p.time = t0.add(base::Duration::seconds(seconds));
    p.outsideKm = outside;
    p.target = target;
    return p;
  };
  // Predictions of one body 200 s apart compete for a single entry, and the smaller outsideKm
  // wins; a tie leaves the earlier entry in place. At 400 s they are separate, and a different
  // body never competes, even 10 s away.
  std::vector<StationTransitPrediction> found;
  keepTransitPrediction(found, at(0, 5));
  keepTransitPrediction(found, at(200, 5));  // not strictly nearer: the first stays
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].time, t0);
  keepTransitPrediction(found, at(200, 2));  // nearer: replaces it
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].time, at(200, 2).time);
  keepTransitPrediction(found, at(600, 9));  // 400 s on: both remain
  keepTransitPrediction(found, at(210, 0, TransitTarget::moon));  // another body
  EXPECT_EQ(found.size(), 3u);
}

// The time is the chord through the disc divided by the rate: half the chord is sqrt(0.25² -
// 0.15²) = 0.2, so 2 × 0.2 / 0.5 = 0.8 s. The path edge has a small tolerance, which admits 1e-7
// beyond it but not 0.001.
TEST(SatelliteTransits, CrossingTimeOnlyInsideThePath) {
  // Offset equal to the half-width still counts as inside.
  EXPECT_NEAR(crossingDurationS(5, 5, 0.15, 0.25, 0.5), 2 * std::sqrt(0.25 * 0.25 - 0.15 * 0.15) / 0.5, 1e-12);
  EXPECT_NEAR(crossingDurationS(5 + 1e-7, 5, 0.15, 0.25, 0.5), 0.8, 1e-12);
  EXPECT_EQ(crossingDurationS(5.001, 5, 0.15, 0.25, 0.5), 0);
  EXPECT_EQ(crossingDurationS(0, 5, 0.25, 0.25, 0.5), 0);  // separation not below the radius
  EXPECT_EQ(crossingDurationS(0, 5, 0.1, 0.25, 0), 0);     // no relative motion
}

TEST(SatelliteTransits, SamplingCallbacks) {
  // Fractional milliseconds go to the nearest whole one: .4 falls back to noon, .6 moves on to the
  // next millisecond.
  EXPECT_EQ(transitSampleInstant(1'714'564'800'000.4), base::DateTime::utc(2024, 5, 1, 12));
  EXPECT_EQ(transitSampleInstant(1'714'564'800'000.6), base::DateTime::utc(2024, 5, 1, 12, 0, 0, 1));
  EXPECT_EQ(transitQueryCatalogNumber({"ISS", parseTle(kIss), 0.1}), 25544);
  EXPECT_FALSE(outsideTransitWindow(100, 100, 200));
  EXPECT_FALSE(outsideTransitWindow(200, 100, 200));
  EXPECT_TRUE(outsideTransitWindow(99.9, 100, 200));
  EXPECT_TRUE(outsideTransitWindow(200.1, 100, 200));
}

// A moment when the ISS stands in front of the Sun for some ground point.
struct Transit {
  base::DateTime time;
  TransitCentrePoint centre;
};
// Steps through one day in two-minute samples and returns the first with a centre point where the
// Sun stands above 20 degrees. The height limit keeps the later checks away from grazing geometry
// near the horizon; nullopt means no sample qualified.
std::optional<Transit> firstSunCentre(SatelliteTracker& tracker) {
  const auto start = base::DateTime::utc(2024, 5, 1, 12);
  for (int minute = 0; minute < 24 * 60; minute += 2) {
    const auto t = start.add(base::Duration::minutes(minute));
    if (auto c = transitCentrePointAt(tracker, TransitTarget::sun, t); c && c->bodyAltitudeDeg > 20) return Transit{t, *c};
  }
  return std::nullopt;
}

TEST(SatelliteTransits, AnObserverOnTheCentreLineSeesTheTransit) {
  SatelliteTracker tracker = initOrbitPropagator(parseTle(kIss));
  const auto found = firstSunCentre(tracker);
  ASSERT_TRUE(found);
  const common::GeoPoint p = found->centre.point;
  // From the centre point the ISS covers the Sun's centre.
  EXPECT_LT(separationAt(tracker, {p.latitude, p.longitude, 0}, observerAt(p.latitude, p.longitude), TransitTarget::sun,
                         found->time),
            1e-3);

  // Starting two hours early puts the known transit well inside the one-day search instead of on
  // its boundary.
  const auto predictions = predictStationTransits(1, {{"ISS", parseTle(kIss), 0.109}},
                                                   found->time.subtract(base::Duration::hours(2)), p.latitude,
                                                   p.longitude, 20, {TransitTarget::sun});
  ASSERT_FALSE(predictions.empty());
  const StationTransitPrediction* hit = nullptr;
  for (const auto& q : predictions) {
    // The search refines its own time, so the match allows two seconds either way. The pointer
    // refers into predictions, which must stay unchanged while hit is used.
    if (std::abs(q.time.difference(found->time).inMicroseconds()) < 2'000'000) hit = &q;
  }
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name, "ISS");
  EXPECT_EQ(hit->target, TransitTarget::sun);
  EXPECT_LT(hit->separationDeg, 0.01);
  EXPECT_LT(hit->outsideKm, 1e-6);
  EXPECT_GT(hit->halfWidthKm, 1);
  EXPECT_GT(hit->durationS, 0.1);
  EXPECT_LT(hit->durationS, 3);
  EXPECT_GT(hit->relativeRateDegPerS, 0);
  // 206264.806 is the number of arcseconds in a radian, so size over range, both in km, becomes an
  // angle.
  EXPECT_NEAR(hit->angularSizeArcsec, 0.109 * 206264.806 / hit->rangeKm, 1e-9);
  EXPECT_GT(hit->sunAltitudeDeg, 20);
  EXPECT_TRUE(hit->sunlit);
  EXPECT_GE(hit->moonIlluminationPercent, 0);
  EXPECT_LE(hit->moonIlluminationPercent, 100);

  // Its ground path runs through the centre point with an outline around it.
  const auto path = buildTransitCorridor(tracker, TransitTarget::sun, found->time);
  ASSERT_TRUE(path);
  ASSERT_GE(path->centreLine.size(), 3u);
  EXPECT_EQ(path->outline.size(), 2 * path->centreLine.size());
  bool through = false;
  for (const auto& q : path->centreLine) {
    through = through || (std::abs(q[0] - p.latitude) < 1e-9 && std::abs(q[1] - p.longitude) < 1e-9);
  }
  EXPECT_TRUE(through);

  // Radius 0 keeps only observers inside the path; 300 km off the line the transit is missed.
  const common::GeoPoint first{path->centreLine.front()[0], path->centreLine.front()[1]};
  const common::GeoPoint last{path->centreLine.back()[0], path->centreLine.back()[1]};
  // The bearing from the first to the last path point gives the track direction; adding 90 degrees
  // moves the observer sideways out of the path, not along it.
  const common::GeoPoint off = destinationPointKm(p.latitude, p.longitude, initialBearingDeg(first, last) + 90, 300);
  const auto missed = predictStationTransits(1, {{"ISS", parseTle(kIss), 0.109}},
                                              found->time.subtract(base::Duration::hours(2)), off.latitude,
                                              off.longitude, 0, {TransitTarget::sun});
  for (const auto& q : missed) EXPECT_LE(q.outsideKm, 1e-6);
  // A limit of 1 keeps the earliest.
  const auto one = predictStationTransits(1, {{"ISS", parseTle(kIss), 0.109}},
                                           found->time.subtract(base::Duration::hours(2)), p.latitude, p.longitude,
                                           20, {TransitTarget::sun, TransitTarget::moon}, 1);
  // The Moon is searched here too, yet the result must equal the first Sun prediction, so the
  // limit has to apply in time order across bodies.
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].time, predictions.front().time);
}

}  // namespace
}  // namespace orvane::aerospace
