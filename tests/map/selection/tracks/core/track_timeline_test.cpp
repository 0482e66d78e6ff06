/*
 * Checks how track samples become a timeline and how a position is read from it. A timeline is
 * built by time mode, optionally placed at another start or timed by distance, and then queried
 * for a position or for the time nearest to a point. Its span and sample times are in
 * microseconds, while the samples' own times and the result of the nearest-time search are in
 * milliseconds. A placed timeline keeps the original sample times, so each query first has to
 * shift its time back.
 */
#include "map/selection/tracks/core/track_timeline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::map {
namespace {

using user_data::KmlAltitudeMode;
using user_data::KmlPoint;
using user_data::TrackTimeMode;

// One second in microseconds, the unit of timeline starts, ends and sample times. Times handed to
// at() are milliseconds, so 61000 there matches 61 * kSecond here.
constexpr std::int64_t kSecond = 1'000'000;

KmlPoint at(double lat, double lon, std::optional<std::int64_t> ms = std::nullopt) {
  return KmlPoint{.latitude = lat, .longitude = lon, .time = ms};
}

TEST(TrackTimelineTest, WrapsAnglesAndMeasuresDistance) {
  struct Case {
    double in, wrapped;
  };
  // The result lies from -180 up to but not including 180, which is why both 180 and 540 become
  // -180.
  for (const Case& c : {Case{0, 0}, Case{180, -180}, Case{-180, -180}, Case{190, -170}, Case{-190, 170},
                        Case{540, -180}, Case{359, -1}}) {
    EXPECT_DOUBLE_EQ(wrapDeg180(c.in), c.wrapped) << c.in;
  }
  // The shorter way from 350 to 10 is 20 degrees through north. Half of it gives 360, which wraps
  // to 0; a plain mean would point south at 180.
  EXPECT_DOUBLE_EQ(lerpAngleDeg(350, 10, 0.5), 0);
  EXPECT_DOUBLE_EQ(lerpAngleDeg(10, 350, 0.25), 5);
  // One degree of latitude on the 6,371,008.8 m sphere, and across the antimeridian.
  EXPECT_NEAR(haversineMetres(0, 0, 1, 0), 111195.08, 0.01);
  EXPECT_NEAR(haversineMetres(0, 179.5, 0, -179.5), 111195.08, 0.01);
  EXPECT_NEAR(pathLengthMetres({at(0, 0), at(1, 0), at(2, 0)}), 2 * 111195.08, 0.02);
}

TEST(TrackTimelineTest, BuildsTimelinesByTimeMode) {
  const std::vector<KmlPoint> timed = {at(0, 0, 1000), at(0, 1, 61000)};
  const std::vector<KmlPoint> untimed = {at(0, 0), at(0, 1), at(0, 3)};
  // A single sample makes no timeline. In these calls the end comes before the start.
  EXPECT_FALSE(buildTrackTimeline(std::nullopt, 2, 1, {at(0, 0, 1)}, std::nullopt, TrackTimeMode::absolute));

  auto absolute = buildTrackTimeline(std::nullopt, 61 * kSecond, kSecond, timed, std::nullopt, TrackTimeMode::absolute);
  ASSERT_TRUE(absolute);
  EXPECT_EQ(absolute->start, kSecond);
  EXPECT_EQ(absolute->end, 61 * kSecond);
  auto shifted = buildTrackTimeline(std::nullopt, 61 * kSecond, kSecond, timed, 101 * kSecond, TrackTimeMode::absolute);
  ASSERT_TRUE(shifted);
  EXPECT_EQ(shifted->start, 101 * kSecond);
  // The length of 60 s is kept, so moving the start to 101 s moves the end to 161 s.
  EXPECT_EQ(shifted->end, 161 * kSecond);
  EXPECT_EQ(shifted->sampleTimes[0], kSecond);  // the samples keep their own times

  // A relative track has no place in time of its own, so it needs the given start; the next call
  // differs only in having one.
  EXPECT_FALSE(buildTrackTimeline(std::nullopt, 61 * kSecond, kSecond, timed, std::nullopt, TrackTimeMode::relative));
  EXPECT_TRUE(buildTrackTimeline(std::nullopt, 61 * kSecond, kSecond, timed, 5 * kSecond, TrackTimeMode::relative));

  // Without recorded times both a start and a duration are needed: this call lacks the start, the
  // next has a duration of 0.
  EXPECT_FALSE(buildTrackTimeline(30 * kSecond, 0, 0, untimed, std::nullopt, TrackTimeMode::none));
  EXPECT_FALSE(buildTrackTimeline(0, 0, 0, untimed, 5 * kSecond, TrackTimeMode::none));
  auto none = buildTrackTimeline(30 * kSecond, 0, 0, untimed, 5 * kSecond, TrackTimeMode::none);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->start, 5 * kSecond);
  EXPECT_EQ(none->end, 35 * kSecond);
  // Retimed by distance: a third of the way after the first degree.
  EXPECT_EQ(none->sampleTimes[0], 5 * kSecond);
  // The first degree is one of three, so it takes 10 of the 30 s and ends at 5 + 10 = 15 s.
  EXPECT_EQ(none->sampleTimes[1], 15 * kSecond);
  EXPECT_EQ(none->sampleTimes[2], 35 * kSecond);
  // Timing by distance implies one constant speed: about 333.6 km in 30 s, in km/h.
  const double meanKmh = pathLengthMetres(untimed) / 1000 / (30.0 / 3600);
  EXPECT_NEAR(none->samples[1].spd.value(), meanKmh, 1e-9);
  EXPECT_FALSE(none->samples[1].seg);
}

TEST(TrackTimelineTest, RetimingLeavesTimedOrMotionlessPathsAlone) {
  // One timed sample is enough to leave the whole path untouched, so recorded times are not
  // overwritten.
  const std::vector<KmlPoint> partlyTimed = {at(0, 0), at(0, 1, 5000)};
  EXPECT_EQ(retimeByDistance(partlyTimed, {0, 10 * kSecond, 1}).samples, partlyTimed);
  // The total length is 0, so no sample has a share of the distance from which a time could
  // follow.
  const std::vector<KmlPoint> still = {at(1, 1), at(1, 1)};
  EXPECT_EQ(retimeByDistance(still, {0, 10 * kSecond, 1}).samples, still);
}

TEST(TrackTimelineTest, PositionExistsAtBothEndsAndNotAMicrosecondOutside) {
  auto timeline = buildTrackTimeline(std::nullopt, 20 * kSecond, 10 * kSecond, {at(0, 0, 10000), at(0, 1, 20000)},
                                     std::nullopt, TrackTimeMode::absolute);
  ASSERT_TRUE(timeline);
  // Both ends belong to the span, and one microsecond beyond either gives no position.
  EXPECT_FALSE(interpolatePosition(*timeline, 10 * kSecond - 1));
  EXPECT_FALSE(interpolatePosition(*timeline, 20 * kSecond + 1));
  ASSERT_TRUE(interpolatePosition(*timeline, 10 * kSecond));
  ASSERT_TRUE(interpolatePosition(*timeline, 20 * kSecond));
  EXPECT_DOUBLE_EQ(interpolatePosition(*timeline, 20 * kSecond)->longitude, 1);
  EXPECT_DOUBLE_EQ(interpolatePosition(*timeline, 15 * kSecond)->longitude, 0.5);
  EXPECT_DOUBLE_EQ(interpolatePosition(*timeline, 15 * kSecond)->fraction, 0.5);
  // positionAt clamps to the span.
  EXPECT_DOUBLE_EQ(positionAt(*timeline, 0)->longitude, 0);
  EXPECT_DOUBLE_EQ(positionAt(*timeline, 99 * kSecond)->longitude, 1);
  // Clamping needs at least one sample; an empty timeline still gives none.
  EXPECT_FALSE(positionAt(TrackTimeline{}, 0));
}

TEST(TrackTimelineTest, ShiftedTimelineInterpolatesInTheSamplesOwnTimes) {
  auto timeline = buildTrackTimeline(std::nullopt, 20 * kSecond, 10 * kSecond, {at(0, 0, 10000), at(0, 2, 20000)},
                                     1000 * kSecond, TrackTimeMode::absolute);
  ASSERT_TRUE(timeline);
  // 15 s lies within the samples' own times but outside the placed span of 1000 to 1010 s.
  EXPECT_FALSE(interpolatePosition(*timeline, 15 * kSecond));
  // 5 s into the placed span corresponds to 15 s in sample time, halfway from longitude 0 to 2.
  EXPECT_DOUBLE_EQ(interpolatePosition(*timeline, 1005 * kSecond)->longitude, 1);
}

TEST(TrackTimelineTest, InterpolatesTheSampleFields) {
  KmlPoint a{.latitude = 10, .longitude = 179, .altitudeMode = KmlAltitudeMode::absolute, .altitude = 1000,
             .time = 0, .hdg = 350, .gimbalHdg = 350, .gimbalPitch = 10, .spd = 100};
  KmlPoint b{.latitude = 12, .longitude = -179, .altitudeMode = KmlAltitudeMode::relativeToGround, .altitude = 3000,
             .time = 10000, .hdg = 30, .gimbalPitch = 20};
  // Built by hand, so fields can be present on one sample and absent on the other. The query at 5
  // s gives a fraction of 0.5.
  TrackTimeline timeline{.samples = {a, b}, .sampleTimes = {0, 10 * kSecond}, .start = 0, .end = 10 * kSecond};
  auto p = positionAt(timeline, 5 * kSecond);
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->latitude, 11);
  EXPECT_DOUBLE_EQ(p->longitude, -180);  // across the antimeridian, not back over 0
  EXPECT_DOUBLE_EQ(p->altitude.value(), 2000);
  EXPECT_EQ(p->altitudeMode, KmlAltitudeMode::relativeToGround);  // f >= 0.5 takes s1's
  // From 350 to 30 is 40 degrees through north; half of that gives 370, which wraps to 10.
  EXPECT_DOUBLE_EQ(p->heading, 10);
  // A value present on one side is passed on as it is: 350 stays 350 and is not wrapped to -10.
  EXPECT_DOUBLE_EQ(p->gimbalHeading.value(), 350);  // only s0 has one
  EXPECT_DOUBLE_EQ(p->gimbalPitch.value(), 15);
  EXPECT_DOUBLE_EQ(p->speed.value(), 100);
  EXPECT_EQ(p->climbAngle, 0);  // s1 is not absolute
  auto early = positionAt(timeline, 4 * kSecond);
  // At 4 s the fraction is 0.4, below one half, so the mode comes from the first sample.
  EXPECT_EQ(early->altitudeMode, KmlAltitudeMode::absolute);
}

TEST(TrackTimelineTest, ClimbAndBankAngles) {
  // 1 km north and 1 km up at 10 m/s, turning 90 degrees in 10 s.
  const double dLat = 1000 / 111195.0802335329;
  KmlPoint a{.latitude = 0, .longitude = 0, .altitudeMode = KmlAltitudeMode::absolute, .altitude = 0, .time = 0,
             .hdg = 0, .spd = 36};
  KmlPoint b{.latitude = dLat, .longitude = 0, .altitudeMode = KmlAltitudeMode::absolute, .altitude = 1000,
             .time = 10000, .hdg = 90};
  TrackTimeline timeline{.samples = {a, b}, .sampleTimes = {0, 10 * kSecond}, .start = 0, .end = 10 * kSecond};
  auto p = positionAt(timeline, 2 * kSecond);
  EXPECT_NEAR(p->climbAngle, 45, 1e-3);
  // Turn rate in radians per second times 10 m/s (36 km/h) is the sideways acceleration; set
  // against gravity it gives a bank of about 9.1 degrees.
  const double expected = std::atan2(M_PI / 2 / 10 * 10, 9.80665) * 180 / M_PI;
  EXPECT_NEAR(p->bankAngle, expected, 1e-9);
  EXPECT_LT(p->bankAngle, 35);
  // A sharp turn is held at 35 degrees; too short a time gives none.
  timeline.samples[1].hdg = 170;
  // 3600 km/h is 1000 m/s. Turning 170 degrees in 10 s at that speed would ask for about 88
  // degrees of bank, so the limit takes effect.
  timeline.samples[0].spd = 3600;
  EXPECT_DOUBLE_EQ(positionAt(timeline, 2 * kSecond)->bankAngle, 35);
  // Heading and speed stay as in the sharp turn; only the gap shrinks to 50 ms, so the 0 comes
  // from the short interval. The end moves along to match the last sample.
  timeline.sampleTimes[1] = 50'000;
  timeline.end = 50'000;
  EXPECT_DOUBLE_EQ(positionAt(timeline, 10'000)->bankAngle, 0);
  // Below 1 m/s there is no bank.
  timeline = {.samples = {a, b}, .sampleTimes = {0, 10 * kSecond}, .start = 0, .end = 10 * kSecond};
  // 3 km/h is about 0.83 m/s. The timeline was rebuilt first, so the gap is 10 s again and only
  // the speed can cause the 0.
  timeline.samples[0].spd = 3.0;
  EXPECT_DOUBLE_EQ(positionAt(timeline, kSecond)->bankAngle, 0);
}

TEST(TrackTimelineTest, SamplesWithoutTimesCountAsBeforeTheTarget) {
  TrackTimeline timeline{.samples = {at(0, 0), at(0, 1), at(0, 2)}, .sampleTimes = {std::nullopt, std::nullopt,
                                                                                  std::nullopt},
                         .start = 0, .end = 10};
  // All three count as earlier than the target, so the last one is taken and there is none after
  // it to interpolate towards.
  EXPECT_DOUBLE_EQ(positionAt(timeline, 0)->longitude, 2);
  TrackTimeline single{.samples = {at(3, 4)}, .sampleTimes = {std::nullopt}, .start = 0, .end = 0};
  // One sample is enough for a position, unlike for building a timeline or for the nearest-time
  // search.
  EXPECT_DOUBLE_EQ(positionAt(single, 0)->latitude, 3);
}

TEST(TrackTimelineTest, NearestTrackTimeWithinThreeKilometres) {
  // 0.1 degree east in 100 s along the equator.
  TrackTimeline timeline{.samples = {at(0, 0, 0), at(0, 0.1, 100000)}, .sampleTimes = {0, 100 * kSecond},
                         .start = 500 * kSecond, .end = 600 * kSecond};
  auto time = nearestTrackTime({0.01, 0.05}, timeline);
  ASSERT_TRUE(time);
  // Longitude 0.05 is halfway along the line, so the time is halfway between 500 and 600 s, given
  // in milliseconds.
  EXPECT_EQ(*time, 550'000);
  // 2.9 km off the line is in, 3.1 km is not.
  EXPECT_TRUE(nearestTrackTime({2.9 / 110.574, 0.05}, timeline));
  EXPECT_FALSE(nearestTrackTime({3.1 / 110.574, 0.05}, timeline));
  // Untimed samples are spread evenly over the span.
  TrackTimeline untimed{.samples = {at(0, 0), at(0, 0.1)}, .sampleTimes = {std::nullopt, std::nullopt},
                        .start = 0, .end = 100 * kSecond};
  // A quarter of the way along the line is a quarter of the 100 s, so 25 s in milliseconds.
  EXPECT_EQ(nearestTrackTime({0, 0.025}, untimed), 25'000);
  EXPECT_FALSE(nearestTrackTime({0, 0}, TrackTimeline{.samples = {at(0, 0)}, .sampleTimes = {0}}));
}

}  // namespace
}  // namespace orvane::map
