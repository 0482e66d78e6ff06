/*
 * Pins down the numeric edges of the geographic helpers: point tolerances, coordinate text, circle
 * rings, boxes, the loaded area and the time at which a track passes a point. Most checks sit on
 * the equator, where a degree of longitude and of latitude are equally long and expected values
 * can be worked out by hand. The last test covers copying a marker to a new point.
 */
#include "common/geo/point_comparisons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/geo/geo_shapes.h"
#include "common/geo/track_time_near_point.h"
#include "common/markers/online_marker.h"

namespace orvane::common {
namespace {

TEST(PointComparisons, TolerancesAtTheirBoundaries) {
  const GeoPoint origin{0, 0};
  const GeoPoint micro{0.000001, 0};
  // A difference of exactly 0.000001 passes the "within" comparison and fails the "below" one. A
  // missing point matches no given point.
  EXPECT_TRUE(pointsMatchWithin1e6(origin, micro));
  EXPECT_FALSE(pointsMatchBelow1e6(origin, micro));
  EXPECT_TRUE(pointsMatchBelow1e6(origin, {0.0000009, -0.0000009}));
  EXPECT_FALSE(pointsMatchWithin1e6(std::nullopt, origin));
  EXPECT_TRUE(pointsMatchBelow1e4(origin, GeoPoint{0.00009, 0.00009}));
  EXPECT_FALSE(pointsMatchBelow1e4(origin, GeoPoint{0.0001, 0}));
  EXPECT_FALSE(pointsMatchBelow1e4(origin, std::nullopt));
}

TEST(PointComparisons, CoordinateTextTrimsSixDecimals) {
  EXPECT_EQ(coordinateText({45.5, 7.25}, 1200.0), "45.5,7.25,1200");
  EXPECT_EQ(coordinateText({10, 20}), "10,20");
  // Rounding comes before trimming: 179.9999999 becomes 180.000000 and then 180. A height that is
  // not a number is left out like a missing one.
  EXPECT_EQ(coordinateText({-0.1234567, 179.9999999}), "-0.123457,180");
  EXPECT_EQ(coordinateText({1, 2}, std::numeric_limits<double>::quiet_NaN()), "1,2");
}

TEST(CircleRings, ClosedStartsEastOpenStartsNorth) {
  const auto closed = circleRingClosed({0, 0}, 1000);
  // 64 steps plus a repeat of the first point to close the ring. Index 16 is a quarter turn from
  // east, due north, at 1000 / 111320 degrees.
  ASSERT_EQ(closed.size(), 65u);
  EXPECT_EQ(closed.front(), closed.back());
  EXPECT_EQ(closed[16].latitude, 0.008983111749910169);
  EXPECT_GT(closed[0].longitude, 0);

  const auto open = circleRingOpen({0, 0}, 1000);
  ASSERT_EQ(open.size(), 64u);
  EXPECT_EQ(open[0].latitude, 0.008983111749910169);
  EXPECT_EQ(open[0].longitude, 0);
  EXPECT_GT(open[16].longitude, 0);  // a quarter turn later: due east

  // Near a pole the closed ring's longitude scale is floored at 1e-6, the open ring's at 0.01.
  EXPECT_NEAR(circleRingOpen({90, 0}, 1000)[16].longitude, 1000 / (0.01 * 111320), 1e-9);
  EXPECT_TRUE(std::isfinite(circleRingClosed({90, 0}, 1000)[0].longitude));
}

TEST(BoxAroundPoint, MeanSphereBoxAndItsLimits) {
  // The radius is one degree on a mean sphere of about 6371009 m, so each side lies one degree
  // out.
  const auto box = boxAroundPointMeanViviz({0, 0}, 111195.0802335329);
  ASSERT_TRUE(box);
  EXPECT_DOUBLE_EQ(box->north, 1);
  EXPECT_DOUBLE_EQ(box->east, 1);
  EXPECT_DOUBLE_EQ(box->south, -1);
  EXPECT_DOUBLE_EQ(box->west, -1);
  // 10 km is about 0.09 degrees, so from 89.99 the box would pass the pole and from 179.99 the
  // antimeridian; both give no box.
  EXPECT_FALSE(boxAroundPointMeanViviz({89.99, 0}, 10000));
  EXPECT_FALSE(boxAroundPointMeanViviz({0, 179.99}, 10000));
}

TEST(LoadedArea, LeavesAfterHalfTheBox) {
  const LoadedAreaState loaded{true, GeoPoint{0, 0}};
  // 512 pixels of 217.18 m are 1 degree on the mean sphere each way.
  const double mpp = 111195.0802335329 / 512;
  EXPECT_FALSE(hasLeftLoadedArea(loaded, {0.99, 0.99}, mpp));
  EXPECT_TRUE(hasLeftLoadedArea(loaded, {1.01, 0}, mpp));
  EXPECT_TRUE(hasLeftLoadedArea(loaded, {0, -1.01}, mpp));
  // With nothing loaded, or no known centre, there is no area to leave, however far away the point
  // is.
  EXPECT_FALSE(hasLeftLoadedArea({false, GeoPoint{0, 0}}, {50, 50}, mpp));
  EXPECT_FALSE(hasLeftLoadedArea({true, std::nullopt}, {50, 50}, mpp));
  // A box that would pass a pole falls back to the whole world.
  EXPECT_FALSE(hasLeftLoadedArea({true, GeoPoint{89, 0}}, {0, 170}, mpp * 100));
}

// A track of 0.2 degrees along the equator whose points have no times of their own, so times are
// spread between start and end.
TimedTrack straightTrack() {
  TimedTrack track;
  track.points = {{{0, -0.1}, std::nullopt}, {{0, 0.1}, std::nullopt}};
  track.startMicros = 1'000'000'000;
  track.endMicros = 2'000'000'000;
  return track;
}

TEST(TrackTime, NearestSegmentWithinThreeKilometres) {
  const TimedTrack track = straightTrack();
  // Track times are in microseconds, the result is in milliseconds. The point is 2.9 km north of
  // the middle, and half way from 1000 s to 2000 s is 1500 s. At 3.1 km it is out of reach.
  EXPECT_EQ(trackTimeNearPoint({2.9 / 110.574, 0}, track), 1'500'000);
  EXPECT_EQ(trackTimeNearPoint({3.1 / 110.574, 0}, track), std::nullopt);
  // Three quarters along.
  EXPECT_EQ(trackTimeNearPoint({0, 0.05}, track), 1'750'000);
  TimedTrack single = track;
  single.points.pop_back();
  // One point makes no segment, so there is no time even exactly on it.
  EXPECT_EQ(trackTimeNearPoint({0, 0}, single), std::nullopt);
}

TEST(TrackTime, OwnTimesAreShiftedToTheTrackStart) {
  TimedTrack track;
  track.points = {{{0, 0}, std::nullopt}, {{0, 0.01}, 5'000'000}, {{0, 0.02}, 9'000'000}};
  track.startMicros = 100'000'000;
  track.endMicros = 300'000'000;
  EXPECT_EQ(trackPointTime(track, 0), 100'000'000);
  // The first own time, 5 s, is mapped to the track start of 100 s, so 9 s becomes 104 s. A point
  // without a time before it also gets the start. Half way between the last two points is 102 s,
  // and the track end plays no part.
  EXPECT_EQ(trackPointTime(track, 1), 100'000'000);
  EXPECT_EQ(trackPointTime(track, 2), 104'000'000);
  EXPECT_EQ(trackTimeNearPoint({0, 0.015}, track), 102'000);
}

TEST(TrackTime, SegmentsAcrossTheAntimeridianAreSkipped) {
  TimedTrack track;
  track.points = {{{0, 179.99}, std::nullopt}, {{0, -179.99}, std::nullopt}};
  track.startMicros = 0;
  track.endMicros = 1'000'000;
  // The point lies on the short way between the two ends, yet the segment yields no time.
  EXPECT_EQ(trackTimeNearPoint({0, 179.995}, track), std::nullopt);
}

TEST(OnlineMarker, CopyWithPointReplacesOnlyWhatIsGiven) {
  OnlineMarker marker;
  marker.objectId = "abc";
  marker.name = "Tower";
  marker.latitude = 1;
  marker.longitude = 2;
  marker.width = 10;
  marker.height = 30;
  marker.modelRotation = 45;
  marker.ratings = {5, 0, 3};

  const OnlineMarker moved = marker.copyWithPoint({3, 4});
  EXPECT_EQ(moved.latitude, 3);
  EXPECT_EQ(moved.longitude, 4);
  EXPECT_EQ(moved.width, 10);
  EXPECT_EQ(moved.name, "Tower");
  EXPECT_EQ(moved.ratings, marker.ratings);

  // Fields set in the changes replace the marker's values, and unset ones keep them: the width
  // stays 10 while the height goes from 30 to 12.5.
  OnlineMarker::Changes changes;
  changes.height = 12.5;
  changes.fromSeaLevel = true;
  const OnlineMarker changed = marker.copyWithPoint({3, 4}, changes);
  EXPECT_EQ(changed.height, 12.5);
  EXPECT_TRUE(changed.fromSeaLevel);
  EXPECT_EQ(changed.width, 10);
  EXPECT_EQ(changed.modelRotation, 45);
}

}  // namespace
}  // namespace orvane::common
