/*
 * Checks the steps that lead from a track to a hit in the corridor of the Sun or the Moon. Ground
 * height is limited to a range, a change of elevation decides whether to recompute, timeline
 * samples are filtered into corridor points, and a tapped point is tested against the zones
 * between corridor samples. The tests share no state, and the borders of each rule are tried on
 * both sides.
 */
#include "map/selection/tracks/core/track_corridor.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

using user_data::KmlAltitudeMode;
using user_data::KmlPoint;

TEST(TrackCorridorTest, GroundHeightIsClampedOnBothSides) {
  struct Case {
    double in, out;
  };
  // The range is -500 to 9000 with both ends included; values outside it move to the nearer end.
  for (const Case& c : {Case{-600, -500}, Case{-500, -500}, Case{0, 0}, Case{9000, 9000}, Case{9500, 9000}}) {
    EXPECT_EQ(clampCorridorGround(c.in), c.out) << c.in;
  }
}

TEST(TrackCorridorTest, AnElevationChangeOf5MetresRecomputes) {
  EXPECT_FALSE(corridorElevationMoved(100, 104.9));
  EXPECT_FALSE(corridorElevationMoved(100, 95.1));
  EXPECT_TRUE(corridorElevationMoved(100, 105));
  EXPECT_TRUE(corridorElevationMoved(100, 95));
  // With no earlier elevation there is nothing to compare, so even 0 counts as a change.
  EXPECT_TRUE(corridorElevationMoved(std::nullopt, 0));
}

TEST(TrackCorridorTest, PointsNeedAbsoluteAltitudesAndTimes) {
  user_data::TrackTimeline timeline{
      .samples = {KmlPoint{.altitudeMode = KmlAltitudeMode::absolute, .altitude = 10000, .time = 1000},
                  KmlPoint{.altitudeMode = KmlAltitudeMode::relativeToGround, .altitude = 10000, .time = 2000},
                  KmlPoint{.altitudeMode = KmlAltitudeMode::absolute, .time = 3000},
                  KmlPoint{.altitudeMode = KmlAltitudeMode::absolute, .altitude = 12000, .time = 4000},
                  KmlPoint{.altitudeMode = KmlAltitudeMode::absolute, .altitude = 12000}},
      .start = 101'000,
      .end = 104'000};
  // Three of the five samples drop out: the second is relative to the ground, the third has no
  // altitude and the fifth has no time.
  const auto points = corridorPoints(timeline);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_DOUBLE_EQ(points[0].altitudeKm, 10);
  EXPECT_EQ(points[0].time, 101'000);  // shifted with the timeline
  // The timeline starts 100,000 ms after its first sample, so 4,000 becomes 104,000.
  EXPECT_EQ(points[1].time, 104'000);
}

TEST(TrackCorridorTest, APointOnTheZoneEdgeIsAHit) {
  // A zone running north along the meridian, 2 km half-width, 3 km each way.
  const CorridorSample a{.azimuth = 0, .extentBehind = 3, .halfWidth = 2, .latitude = 0, .longitude = 0,
                         .extentAhead = 3, .time = 0};
  CorridorSample b = a;
  b.latitude = 0.1;
  b.time = 10'000;
  const SunMoonCorridor corridor{.sun = {a, b}};
  // Across: q = (across / (2 W))^2, so the edge lies 4 km east of the line.
  const double kmPerDegLon = 111.32;
  const auto onEdge = findCorridorHit({0.05, 4 / kmPerDegLon}, corridor);
  ASSERT_TRUE(onEdge);
  // Latitude 0.05 is halfway between the samples at 0 and 0.1, so the time is halfway between 0
  // and 10,000.
  EXPECT_EQ(onEdge->time, 5'000);
  // 4.01 km gives q = (4.01 / 4)^2, about 1.005, just over the limit of 1.
  EXPECT_FALSE(findCorridorHit({0.05, 4.01 / kmPerDegLon}, corridor));
  // The Moon's zone wins where it holds the point better.
  CorridorSample m0 = a, m1 = b;
  m0.longitude = m1.longitude = 3.5 / kmPerDegLon;
  // The different azimuth shows which zone answered. The point is 3.6 km from the Sun's line, q =
  // 0.81, but only about 0.1 km from the Moon's, where q is close to 0.
  m0.azimuth = m1.azimuth = 10;
  const auto both = findCorridorHit({0.05, 3.6 / kmPerDegLon}, SunMoonCorridor{.sun = {a, b}, .moon = {m0, m1}});
  ASSERT_TRUE(both);
  EXPECT_EQ(both->azimuth, 10);
  // One sample spans no zone, so even the sample's own position is no hit.
  EXPECT_FALSE(findCorridorHit({0, 0}, SunMoonCorridor{.sun = {a}}));
}

}  // namespace
}  // namespace orvane::map
