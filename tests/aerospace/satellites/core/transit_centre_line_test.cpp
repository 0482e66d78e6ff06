#include "aerospace/satellites/core/transit_centre_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "aerospace/satellites/core/iss_transit_fixture.h"
#include "aerospace/satellites/core/transit_corridor.h"
#include "aerospace/satellites/core/transit_geodesy.h"
#include "common/geo/china_datums.h"

namespace orvane::aerospace {
namespace {

double walkedKm(const TransitCentrePoint& start, const std::vector<TransitCentrePoint>& walk) {
  double km = 0;
  common::GeoPoint previous = start.point;
  for (const auto& c : walk) {
    km += common::haversineKm(previous.latitude, previous.longitude, c.point.latitude, c.point.longitude);
    previous = c.point;
  }
  return km;
}

TEST(TransitCentreLine, WalksTwoSecondsAStepUntil200Km) {
  SatelliteTracker tracker = testing::issTracker();
  const auto centre = testing::firstHighSunCentre(tracker);
  ASSERT_TRUE(centre);
  for (const int direction : {-1, +1}) {
    const auto walk = walkCentreLine(tracker, TransitTarget::sun, *centre, direction);
    ASSERT_FALSE(walk.empty());
    EXPECT_LE(walk.size(), 260u);
    for (std::size_t j = 0; j < walk.size(); ++j) {
      EXPECT_EQ(walk[j].time, centre->time.add(base::Duration::seconds(direction * 2 * static_cast<int>(j + 1))));
    }
    const double km = walkedKm(*centre, walk);
    if (km >= 200) {
      // It stopped at the first point that reached 200 km.
      std::vector<TransitCentrePoint> shorter(walk.begin(), walk.end() - 1);
      EXPECT_LT(walkedKm(*centre, shorter), 200);
    } else if (walk.size() < 260) {
      // It ended where the next instant has no centre point.
      EXPECT_FALSE(transitCentrePointAt(tracker, TransitTarget::sun,
                                        walk.back().time.add(base::Duration::seconds(2 * direction))));
    }
  }
}

TEST(TransitCentreLine, AWalkNearTheEndOfThePathStopsAtTheLastCentrePoint) {
  // The last second with a centre point before the path ends (the target
  // setting or the solve giving out), by bisection from a minute scan.
  SatelliteTracker tracker = testing::issTracker();
  const auto exists = [&](const base::DateTime& t) { return transitCentrePointAt(tracker, TransitTarget::sun, t).has_value(); };
  std::optional<base::DateTime> last;
  for (int minute = 0; minute < 24 * 60 && !last; ++minute) {
    auto lo = base::DateTime::utc(2024, 5, 1, 12).add(base::Duration::minutes(minute));
    auto hi = lo.add(base::Duration::minutes(1));
    if (!exists(lo) || exists(hi)) continue;
    while (hi.difference(lo).inMicroseconds() > 1'000'000) {
      const auto mid = lo.add(base::Duration::microseconds(hi.difference(lo).inMicroseconds() / 2000000 * 1000000));
      (exists(mid) ? lo : hi) = mid;
    }
    last = lo;
  }
  ASSERT_TRUE(last);
  const auto start = transitCentrePointAt(tracker, TransitTarget::sun, last->subtract(base::Duration::seconds(2)));
  ASSERT_TRUE(start);
  const auto walk = walkCentreLine(tracker, TransitTarget::sun, *start, +1);
  ASSERT_EQ(walk.size(), 1u);
  EXPECT_EQ(walk.back().time, *last);
  EXPECT_LT(walkedKm(*start, walk), 200);
}

TEST(TransitCentreLine, HalfWidthAcrossThePath) {
  SatelliteTracker tracker = testing::issTracker();
  const auto centre = testing::firstHighSunCentre(tracker);
  ASSERT_TRUE(centre);
  const auto next = walkCentreLine(tracker, TransitTarget::sun, *centre, +1);
  ASSERT_FALSE(next.empty());
  const double bearing = initialBearingDeg(centre->point, next.front().point);
  const auto across = corridorHalfWidthKm(tracker, TransitTarget::sun, *centre, bearing + 90);
  ASSERT_TRUE(across);
  // A few km for the ISS against the Sun.
  EXPECT_GT(*across, 1);
  EXPECT_LT(*across, 20);
  // Leaning along the path the width measured along the bearing grows.
  const auto slanted = corridorHalfWidthKm(tracker, TransitTarget::sun, *centre, bearing + 60);
  ASSERT_TRUE(slanted);
  EXPECT_NEAR(*slanted, *across / std::sin(M_PI / 3), *across * 0.02);
}

TEST(TransitCentreLine, ApparentMotionTilt) {
  const struct {
    double az1, el1, az2, el2, tilt;
  } cases[] = {
      {10, 10, 10, 20, 90},   // straight up
      {10, 20, 10, 10, -90},  // straight down
      {10, 0, 20, 0, 0},      // along the horizon
      {20, 0, 10, 0, 0},      // the other way: the azimuth change counts by its size
      {355, 0, 5, 0, 0},      // across north
      {0, 0, 1, 1, std::atan2(1, std::cos(0.5 * M_PI / 180)) * 180 / M_PI},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(apparentMotionTiltDeg(c.az1, c.el1, c.az2, c.el2), c.tilt, 1e-9) << c.az1 << " " << c.el1;
  }
}

std::vector<TransitCentrePoint> straightLine(const base::DateTime& t, double dLat, double dLng) {
  std::vector<TransitCentrePoint> line;
  for (int i = 0; i < 3; ++i) {
    line.push_back({{30 + i * dLat, 10 + i * dLng}, t.add(base::Duration::seconds(2 * i)), 180, 40, 0.26});
  }
  return line;
}

TEST(TransitCorridor, EdgesLieRightAndLeftOfTheDirectionOfTravel) {
  SatelliteTracker tracker = testing::issTracker();
  const auto t = base::DateTime::utc(2024, 5, 1, 12);
  // Due north: the right edge lies east of the centre line.
  const auto north = corridorEdgesOf(tracker, TransitTarget::sun, straightLine(t, 0.1, 0));
  ASSERT_TRUE(north);
  ASSERT_EQ(north->rightEdge.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GT(north->rightEdge[i][1], 10.0);
    EXPECT_LT(north->leftEdge[i][1], 10.0);
  }
  // Due east (a bearing of 90): the left edge's bearing is 360, north.
  const auto east = corridorEdgesOf(tracker, TransitTarget::sun, straightLine(t, 0, 0.1));
  ASSERT_TRUE(east);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GT(east->leftEdge[i][0], 30.0);
    EXPECT_LT(east->rightEdge[i][0], 30.0);
  }
  // The outline: the right edge, then the left edge reversed.
  ASSERT_EQ(east->outline.size(), 6u);
  EXPECT_EQ(east->outline[2], east->rightEdge[2]);
  EXPECT_EQ(east->outline[3], east->leftEdge[2]);
  EXPECT_EQ(east->outline[5], east->leftEdge[0]);
  // Fewer than two points give no edges.
  EXPECT_FALSE(corridorEdgesOf(tracker, TransitTarget::sun, {straightLine(t, 0, 0.1)[0]}));
}

TEST(TransitCorridor, AnalyticHalfWidthBranches) {
  const double r = 0.25 * M_PI / 180;
  // cos T > 0.3: range·tan(R / cos T) / sin(alt) · cos(az − (J − 90)).
  EXPECT_NEAR(analyticHalfWidthKm(180, 30, 0.25, 270, 500, 0), 500 * std::tan(r) / 0.5, 1e-9);
  // Either side of cos T = 0.3: just above keeps the first branch, just below
  // takes range·tan(R / sin T) · cos(az + 90 − (J − 90)).
  const double bearing = 90 + 0.3 * 180 / M_PI;  // J − 90 = 0.3 rad
  for (const double c : {0.31, 0.29}) {
    const double t = std::acos(c);
    const double expected = c > 0.3 ? 500 * std::tan(r / c) / 0.5 * std::cos(0.3)
                                    : 500 * std::tan(r / std::sin(t)) * std::sin(0.3);
    EXPECT_NEAR(analyticHalfWidthKm(0, 30, 0.25, bearing, 500, t * 180 / M_PI), expected, 1e-9) << c;
  }
  EXPECT_NEAR(analyticHalfWidthKm(0, 30, 0.25, 0, 500, 90), 500 * std::tan(r), 1e-9);
  // Not finite (the target on the horizon) gives 0; the result is never negative.
  EXPECT_EQ(analyticHalfWidthKm(180, 0, 0.25, 270, 500, 0), 0);
  EXPECT_GE(analyticHalfWidthKm(0, 30, 0.25, 270, 500, 0), 0);
  EXPECT_LT(analyticHalfWidthKm(90, 30, 0.25, 270, 500, 0), 1e-9);  // the disc's height runs along the path
}

TEST(TransitCorridor, TheLiveLayersCorridorRunsThroughTheCentrePoint) {
  SatelliteTracker tracker = testing::issTracker();
  const auto centre = testing::firstHighSunCentre(tracker);
  ASSERT_TRUE(centre);
  const auto corridor = buildTransitCorridor(tracker, TransitTarget::sun, centre->time);
  ASSERT_TRUE(corridor);
  ASSERT_GE(corridor->centreLine.size(), 3u);
  EXPECT_EQ(corridor->outline.size(), 2 * corridor->centreLine.size());
  bool through = false;
  for (const auto& q : corridor->centreLine) {
    through = through || (q[0] == centre->point.latitude && q[1] == centre->point.longitude);
  }
  EXPECT_TRUE(through);
}

}  // namespace
}  // namespace orvane::aerospace
