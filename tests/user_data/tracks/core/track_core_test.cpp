/*
 * Checks three groups of track calculations: when a track starts and ends, the statistics of its
 * points, and the trimming of its ends. Times are in milliseconds while durations are in
 * microseconds, so the timing tests cross a factor of 1000. Trimming has two steps:
 * clampedTrimRange turns dragged positions into a valid index range, and trimTrackPoints cuts the
 * points and takes new recorded times from the ends. In both, an empty result means that there is
 * nothing to change or nothing that can be cut.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "user_data/tracks/core/track_stats.h"
#include "user_data/tracks/core/track_timing.h"
#include "user_data/tracks/core/track_trim.h"

namespace orvane::user_data {
namespace {

KmlPoint at(double lat, double lon, std::optional<double> altitude = std::nullopt,
            std::optional<double> speed = std::nullopt, std::optional<std::int64_t> time = std::nullopt) {
  KmlPoint point;
  point.latitude = lat;
  point.longitude = lon;
  point.altitude = altitude;
  point.spd = speed;
  point.time = time;
  return point;
}

Track timedTrack(TrackTimeMode mode) {
  Track track;
  track.timeMode = mode;
  // A span of 60,000 ms, which is the 60,000,000 microseconds expected below.
  track.recordedStart = 1'000'000;
  track.recordedEnd = 1'060'000;
  return track;
}

TEST(TrackTiming, ResolvesStartEndAndPlacementByTimeMode) {
  Track absolute = timedTrack(TrackTimeMode::absolute);
  EXPECT_EQ(resolveTrackStartTime(absolute), 1'000'000);
  EXPECT_EQ(resolveTrackEndTime(absolute), 1'060'000);
  EXPECT_EQ(resolveTrackDurationMicroseconds(absolute), 60'000'000);
  EXPECT_FALSE(trackLacksTimePlacement(absolute));

  Track relative = timedTrack(TrackTimeMode::relative);
  // The recorded times of a relative track give only its length. It has no place in time until an
  // override sets the start, and the end then follows as 5,000,000 + 60,000.
  EXPECT_FALSE(resolveTrackStartTime(relative));
  EXPECT_FALSE(resolveTrackEndTime(relative));
  EXPECT_TRUE(trackLacksTimePlacement(relative));
  relative.overrideStart = 5'000'000;
  EXPECT_EQ(resolveTrackStartTime(relative), 5'000'000);
  EXPECT_EQ(resolveTrackEndTime(relative), 5'060'000);
  EXPECT_FALSE(trackLacksTimePlacement(relative));

  Track untimed = timedTrack(TrackTimeMode::none);
  untimed.overrideStart = 7'000'000;
  EXPECT_EQ(resolveTrackStartTime(untimed), 7'000'000);
  // With time mode none the recorded span is ignored, so a start alone gives no end. The duration
  // of 2,500,000 microseconds adds 2,500 ms to 7,000,000.
  EXPECT_FALSE(resolveTrackEndTime(untimed));
  EXPECT_TRUE(trackLacksTimePlacement(untimed));
  untimed.durationMicroseconds = 2'500'000;
  EXPECT_EQ(resolveTrackEndTime(untimed), 7'002'500);
  EXPECT_FALSE(trackLacksTimePlacement(untimed));
}

TEST(TrackTiming, RegionHasNoStartAndNeverLacksPlacement) {
  Track region = timedTrack(TrackTimeMode::relative);
  region.regionDigest = "abc";
  region.overrideStart = 5'000'000;
  EXPECT_TRUE(isRegionTrack(region));
  EXPECT_FALSE(resolveTrackStartTime(region));
  EXPECT_FALSE(resolveTrackEndTime(region));
  // A region is not expected to have a time, so it is not reported as lacking one, even though its
  // start and end are empty and its override is ignored.
  EXPECT_FALSE(trackLacksTimePlacement(region));
}

TEST(TrackStats, NoPointsGiveNone) { EXPECT_FALSE(trackStatsOf({})); }

TEST(TrackStats, SpeedsAltitudesGainAndLoss) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN and absent values are both skipped. The mean speed is (10 + 30 + 20) / 3 = 20. The
  // altitudes left are 100, 130, 110 and 150: up 30, down 20, up 40, with the drop from 130 to 110
  // measured across the gap.
  const std::vector<KmlPoint> points = {at(0, 0, 100, 10), at(0, 0.001, 130, nan), at(0, 0.002, nan, 30),
                                        at(0, 0.003, 110, std::nullopt), at(0, 0.004, 150, 20)};
  const auto stats = trackStatsOf(points);
  ASSERT_TRUE(stats);
  // Steps of 0.001° along the equator. The tolerance is tight enough to exclude a scale of 111.195
  // m a step, which would give about 0.5 m less in total.
  EXPECT_NEAR(stats->length, 4 * 111.319, 0.05);
  EXPECT_DOUBLE_EQ(*stats->maxSpeed, 30);
  EXPECT_DOUBLE_EQ(*stats->avgSpeed, 20);
  EXPECT_DOUBLE_EQ(*stats->maxAltitude, 150);
  EXPECT_DOUBLE_EQ(*stats->gain, 30 + 40);
  EXPECT_DOUBLE_EQ(*stats->loss, 20);
}

TEST(TrackStats, OneAltitudeGivesNoGainOrLossAndNoSpeedsGiveNone) {
  // One altitude is enough for a maximum, but a gain or loss needs two. They stay empty and do not
  // become 0.
  const auto stats = trackStatsOf({at(10, 10, 50), at(10, 10.01)});
  ASSERT_TRUE(stats);
  EXPECT_DOUBLE_EQ(*stats->maxAltitude, 50);
  EXPECT_FALSE(stats->gain);
  EXPECT_FALSE(stats->loss);
  EXPECT_FALSE(stats->maxSpeed);
  EXPECT_FALSE(stats->avgSpeed);
}

TEST(TrimRange, ClampsToKeepTwoPointsInOrder) {
  const int n = 10;
  const TrimRange whole = wholeTrimRange(n);
  EXPECT_EQ(whole, (TrimRange{0, 9}));
  struct Case {
    double a, b;
    // The new range, or no value when it equals the current one, so a drag that changes nothing
    // can be ignored.
    std::optional<TrimRange> expected;
  } cases[] = {
      {0, 9, std::nullopt},      // unchanged
      {0.4, 8.6, std::nullopt},  // same after rounding
      {2, 7, TrimRange{2, 7}},
      {9, 9, TrimRange{8, 9}},    // start dragged onto end
      {-3, 20, std::nullopt},     // clamped back to the whole
      {5, 3, TrimRange{5, 6}},    // end below start
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clampedTrimRange(whole, c.a, c.b, n), c.expected) << c.a << ".." << c.b;
  }
}

TEST(TrimRange, ThreePointsKeptCountAndCut) {
  TrimRange range = wholeTrimRange(3);
  EXPECT_EQ(trimKeptCount(range), 3);
  EXPECT_FALSE(trimCutsSomething(range, 3));
  // Dereferencing is valid because 1..2 differs from the current 0..2, so a range does come back.
  range = *clampedTrimRange(range, 1, 2, 3);
  EXPECT_EQ(trimKeptCount(range), 2);
  EXPECT_TRUE(trimCutsSomething(range, 3));
}

TEST(TrimTrackPoints, KeepsRunAndTakesTimesOfItsEnds) {
  const std::vector<KmlPoint> points = {at(0, 0, {}, {}, 1000), at(0, 1, {}, {}, 2000), at(0, 2, {}, {}, 3000),
                                        at(0, 3, {}, {}, 4000)};
  const auto trimmed = trimTrackPoints(points, TrackTimeMode::absolute, 1, 2);
  ASSERT_TRUE(trimmed);
  ASSERT_EQ(trimmed->points.size(), 2u);
  EXPECT_EQ(trimmed->points.front().longitude, 1);
  EXPECT_EQ(trimmed->recordedStart, 2000);
  EXPECT_EQ(trimmed->recordedEnd, 3000);

  const auto untimed = trimTrackPoints(points, TrackTimeMode::none, 1, 3);
  ASSERT_TRUE(untimed);
  // The points have times, but a track in mode none gets no recorded start from them.
  EXPECT_FALSE(untimed->recordedStart);

  EXPECT_FALSE(trimTrackPoints(points, TrackTimeMode::absolute, 0, 3));    // whole track
  EXPECT_FALSE(trimTrackPoints(points, TrackTimeMode::absolute, -5, 50));  // clamped to whole
  // A single point is refused here and not widened to two as clampedTrimRange does.
  EXPECT_FALSE(trimTrackPoints(points, TrackTimeMode::absolute, 2, 2));
  EXPECT_FALSE(trimTrackPoints({points[0]}, TrackTimeMode::absolute, 0, 1));
}

TEST(TrimTrackPoints, MissingOrBackwardTimesKeepRecordedSpan) {
  // The fourth point is there so that 0..2 is still a real cut. For 0..1 the last point has no
  // time, and for 0..2 the end at 500 lies before the start at 1000, so neither pair gives a
  // usable span.
  std::vector<KmlPoint> points = {at(0, 0, {}, {}, 1000), at(0, 1), at(0, 2, {}, {}, 500), at(0, 3)};
  EXPECT_FALSE(trimTrackPoints(points, TrackTimeMode::absolute, 0, 1)->recordedStart);
  EXPECT_FALSE(trimTrackPoints(points, TrackTimeMode::absolute, 0, 2)->recordedStart);
}

}  // namespace
}  // namespace orvane::user_data
