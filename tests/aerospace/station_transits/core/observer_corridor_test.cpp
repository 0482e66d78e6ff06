/*
 * Tests the path from a single shadow point on the ground to the strip drawn on the map. The first
 * tests use made-up points to check interpolation, projection onto a segment and sampling by
 * distance. The later ones propagate a real ISS element set: firstSunCentre finds a moment with
 * the station in front of the Sun, and the corridor is then built around an observer placed on or
 * far from that line. The last test checks the map geometry, which must keep its ground track even
 * when there is no corridor.
 */
#include "aerospace/station_transits/core/observer_corridor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "aerospace/satellites/core/tle_text.h"
#include "common/geo/china_datums.h"

namespace orvane::aerospace {
namespace {

const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

TransitCentrePoint centreAt(double latitude, double longitude, std::int64_t ms, double azimuth = 180,
                            double altitude = 40, double radius = 0.26) {
  // The flag makes the time UTC, which the interpolation test relies on when it checks that the
  // result is UTC too.
  TransitCentrePoint c;
  c.point = {latitude, longitude};
  c.time = base::DateTime::fromMillisecondsSinceEpoch(ms, true);
  c.bodyAzimuthDeg = azimuth;
  c.bodyAltitudeDeg = altitude;
  c.bodyRadiusDeg = radius;
  return c;
}

TEST(ObserverCorridor, InterpolationTakesTheShortWayRound) {
  const auto a = centreAt(10, 179.5, 1000, 350, 30, 0.25);
  const auto b = centreAt(12, -179.5, 2001, 10, 40, 0.27);
  const TransitCentrePoint half = interpolateCentrePoint(a, b, 0.5);
  // From 179.5 to -179.5 is 1° eastward over the date line, not 359° back. The midpoint is 180°,
  // written as -180; a plain average would give 0.
  EXPECT_DOUBLE_EQ(half.point.longitude, -180);
  EXPECT_DOUBLE_EQ(half.point.latitude, 11);
  // Halfway between 1000 and 2001 is 1500.5, which rounds up.
  EXPECT_EQ(half.time.millisecondsSinceEpoch(), 1501) << "rounded to the whole millisecond";
  EXPECT_TRUE(half.time.isUtc());
  EXPECT_DOUBLE_EQ(half.bodyAzimuthDeg, 0) << "350 → 10 passes through north";
  EXPECT_DOUBLE_EQ(half.bodyAltitudeDeg, 35);
  EXPECT_DOUBLE_EQ(half.bodyRadiusDeg, 0.26);
  // The fraction is clamped to 0..1.
  EXPECT_DOUBLE_EQ(interpolateCentrePoint(a, b, -3).point.latitude, 10);
  EXPECT_DOUBLE_EQ(interpolateCentrePoint(a, b, 7).point.latitude, 12);
  // The azimuth turns 20° from 350 to 10, so a quarter of the way is 350 + 5.
  EXPECT_NEAR(interpolateCentrePoint(a, b, 0.25).bodyAzimuthDeg, 355, 1e-9);
}

TEST(ObserverCorridor, ProjectionAndSamplesAlongALine) {
  // A segment due east along the equator, 1° long.
  const SegmentProjection middle = projectOnSegment({0.1, 0.5}, {0, 0}, {0, 1});
  EXPECT_NEAR(middle.fraction, 0.5, 1e-12);
  // 0.1° at 111.19 km per degree.
  EXPECT_NEAR(middle.offsetKm, 11.119, 1e-9);
  // The raw fraction would be -2; it is clamped so that the nearest point stays on the segment.
  EXPECT_EQ(projectOnSegment({0, -2}, {0, 0}, {0, 1}).fraction, 0) << "before the start";
  EXPECT_EQ(projectOnSegment({0, 3}, {0, 0}, {0, 1}).fraction, 1) << "beyond the end";
  // Both ends coincide, so there is no length to divide by. The offset is then the plain distance
  // to that point.
  const SegmentProjection point = projectOnSegment({1, 0}, {0, 0}, {0, 0});
  EXPECT_EQ(point.fraction, 0) << "a zero-length segment";
  EXPECT_NEAR(point.offsetKm, 111.19, 1e-9);

  const std::vector<TransitCentrePoint> points = {centreAt(0, 0, 0), centreAt(0, 1, 10'000), centreAt(0, 2, 20'000)};
  // These distances are deliberately not the real ones, as 1° is about 111 km. The results below
  // therefore show that the passed list is used and not measured again.
  const std::vector<double> cumulative = {0, 100, 200};
  // Distances outside the path are clamped to its ends and not extrapolated.
  EXPECT_EQ(pathSampleAt(points, cumulative, -5).distanceKm, 0);
  EXPECT_EQ(pathSampleAt(points, cumulative, 500).distanceKm, 200);
  EXPECT_EQ(pathSampleAt(points, cumulative, 500).point.point.longitude, 2);
  // 150 lies halfway between 100 and 200, in the second segment: longitude 1 + 0.5 and time 10 s +
  // 5 s.
  const PathSample quarter = pathSampleAt(points, cumulative, 150);
  EXPECT_DOUBLE_EQ(quarter.point.point.longitude, 1.5);
  EXPECT_EQ(quarter.point.time.millisecondsSinceEpoch(), 15'000);
  // An empty path has no point to clamp to, so it throws, whereas nearestPathPoint returns nothing
  // for input it cannot use.
  EXPECT_THROW(pathSampleAt({}, {}, 1), std::invalid_argument);

  const auto nearest = nearestPathPoint(points, cumulative, {0.2, 1.5});
  ASSERT_TRUE(nearest);
  // Halfway along the second segment: 100 + 0.5 * 100.
  EXPECT_NEAR(nearest->distanceKm, 150, 1e-9);
  EXPECT_NEAR(nearest->offsetKm, 0.2 * 111.19, 1e-9);
  EXPECT_NEAR(nearest->point.point.longitude, 1.5, 1e-12);
  // On a shared vertex both segments are equally near: the earlier one wins.
  const auto onVertex = nearestPathPoint(points, cumulative, {0.3, 1});
  ASSERT_TRUE(onVertex);
  EXPECT_NEAR(onVertex->distanceKm, 100, 1e-9);
  EXPECT_FALSE(nearestPathPoint({points[0]}, {0}, {0, 0})) << "one point";
  EXPECT_FALSE(nearestPathPoint(points, {0, 100}, {0, 0})) << "distances of another length";
}

// A moment when the ISS stands in front of the Sun for some ground point.
std::optional<TransitCentrePoint> firstSunCentre(SatelliteTracker& tracker) {
  const auto start = base::DateTime::utc(2024, 5, 1, 12);
  // Tries up to 720 moments, two minutes apart, and returns the first that fits. A Sun above 20°
  // keeps the shadow from striking the ground at a very flat angle. The callers assert the result,
  // since nothing is returned if the day has no such moment.
  for (int minute = 0; minute < 24 * 60; minute += 2) {
    const auto t = start.add(base::Duration::minutes(minute));
    if (auto c = transitCentrePointAt(tracker, TransitTarget::sun, t); c && c->bodyAltitudeDeg > 20) return c;
  }
  return std::nullopt;
}

double kmBetween(const LatLngPair& a, const LatLngPair& b) { return common::haversineKm(a[0], a[1], b[0], b[1]); }

TEST(ObserverCorridor, AStripAroundTheObserversNearestPoint) {
  SatelliteTracker tracker = initOrbitPropagator(parseTle(kIss));
  const auto centre = firstSunCentre(tracker);
  ASSERT_TRUE(centre);
  const double lat = centre->point.latitude, lng = centre->point.longitude;

  const auto corridor = buildObserverCorridor(tracker, TransitTarget::sun, centre->time, lat, lng, 80);
  ASSERT_TRUE(corridor);
  ASSERT_GE(corridor->centreLine.size(), 3u);
  EXPECT_EQ(corridor->rightEdge.size(), corridor->centreLine.size());
  EXPECT_EQ(corridor->leftEdge.size(), corridor->centreLine.size());
  // The outline runs along both edges, so it has one point per edge point of either side.
  EXPECT_EQ(corridor->outline.size(), 2 * corridor->centreLine.size());
  // The observer stands on the line: the nearest point is the observer's own.
  EXPECT_LT(kmBetween(corridor->nearestCentrePoint, {lat, lng}), 0.5);
  // 80 km either side of it.
  EXPECT_NEAR(kmBetween(corridor->centreLine.front(), {lat, lng}), 80, 2);
  // The last argument is a half-width along the line: 80 km each way, about 160 km in total, with
  // 2 km allowed for the walk.
  EXPECT_NEAR(kmBetween(corridor->centreLine.back(), {lat, lng}), 80, 2);
  // No two points within 1e-6 km of each other along the line.
  for (std::size_t i = 1; i < corridor->centreLine.size(); ++i) {
    EXPECT_GT(kmBetween(corridor->centreLine[i - 1], corridor->centreLine[i]), 1e-6) << i;
  }

  // A window of 5 km is used as 20 km, 2000 km as 500 km.
  const auto small = buildObserverCorridor(tracker, TransitTarget::sun, centre->time, lat, lng, 5);
  const auto twenty = buildObserverCorridor(tracker, TransitTarget::sun, centre->time, lat, lng, 20);
  ASSERT_TRUE(small && twenty);
  // Exact equality is fair here, because both calls end up with the same window and repeat the
  // same calculation.
  EXPECT_EQ(small->centreLine, twenty->centreLine);
  const auto huge = buildObserverCorridor(tracker, TransitTarget::sun, centre->time, lat, lng, 2000);
  const auto fiveHundred = buildObserverCorridor(tracker, TransitTarget::sun, centre->time, lat, lng, 500);
  ASSERT_TRUE(huge && fiveHundred);
  EXPECT_EQ(huge->centreLine, fiveHundred->centreLine);
}

TEST(ObserverCorridor, AnObserverBeyondTheWalkedLineStartsItAtItsFirstPoint) {
  SatelliteTracker tracker = initOrbitPropagator(parseTle(kIss));
  const auto centre = firstSunCentre(tracker);
  ASSERT_TRUE(centre);
  // Far behind the start of the line: the nearest point is its first point, so from = 0.
  const auto later = transitCentrePointAt(tracker, TransitTarget::sun, centre->time.add(base::Duration::seconds(2)));
  ASSERT_TRUE(later);
  const double dLat = centre->point.latitude - later->point.latitude;
  const double dLng = centre->point.longitude - later->point.longitude;
  // 400 such steps stand for about 800 s of travel in a straight line, far beyond a 20 km window.
  const double farLat = centre->point.latitude + 400 * dLat, farLng = centre->point.longitude + 400 * dLng;
  const auto corridor = buildObserverCorridor(tracker, TransitTarget::sun, centre->time, farLat, farLng, 20);
  ASSERT_TRUE(corridor);
  const ObserverCorridorWalk walk{tracker, TransitTarget::sun, *centre, {farLat, farLng}, 20};
  // A direction of -1 walks back in time from the centre, so the last element is the earliest
  // point and thus the start of the joined line.
  std::vector<TransitCentrePoint> backward = walkCentreLineNearObserver(walk, -1);
  ASSERT_FALSE(backward.empty());
  const LatLngPair first{backward.back().point.latitude, backward.back().point.longitude};
  EXPECT_LT(kmBetween(corridor->centreLine.front(), first), 0.05);
}

TEST(ObserverCorridor, MapGeometryWithAndWithoutACorridor) {
  const TleRecord elements = parseTle(kIss);
  SatelliteTracker tracker = initOrbitPropagator(elements);
  const auto centre = firstSunCentre(tracker);
  ASSERT_TRUE(centre);
  StationTransitPrediction prediction;
  prediction.target = TransitTarget::sun;
  prediction.time = centre->time;
  const double lat = centre->point.latitude, lng = centre->point.longitude;

  const TransitMapGeometry with = buildTransitMapGeometry(prediction, centre->time, elements, lat, lng, 50);
  // Twelve points on either side of the instant and the instant itself, hence index 12 in the
  // middle.
  ASSERT_EQ(with.groundTrack.size(), 25u);
  EXPECT_EQ(with.groundTrack[12], with.satellitePoint) << "the middle point is the instant's";
  // Accepts heights from 380 to 460 km.
  EXPECT_NEAR(with.satelliteHeightKm, 420, 40);
  EXPECT_EQ(with.observerPoint, (LatLngPair{lat, lng}));
  ASSERT_TRUE(with.centreLine && with.outline && with.rightEdge && with.leftEdge && with.nearestCentrePoint);

  // Without a prediction there is no body to cast a line for, but the track depends only on
  // elements and time and must come out the same.
  const TransitMapGeometry without = buildTransitMapGeometry(std::nullopt, centre->time, elements, lat, lng, 50);
  EXPECT_EQ(without.groundTrack, with.groundTrack);
  EXPECT_FALSE(without.centreLine || without.outline || without.nearestCentrePoint);

  // The Sun below the horizon under the spacecraft: no corridor, the track stays.
  prediction.time = centre->time.add(base::Duration::hours(12));
  const TransitMapGeometry night = buildTransitMapGeometry(prediction, prediction.time, elements, lat, lng, 50);
  EXPECT_EQ(night.groundTrack.size(), 25u);
  // Twelve hours are about 7.75 orbits, so the station is elsewhere. The outline must be absent
  // only if no ground point exists at that time, hence the condition.
  if (!transitCentrePointAt(tracker, TransitTarget::sun, prediction.time)) EXPECT_FALSE(night.outline);
}

}  // namespace
}  // namespace orvane::aerospace
