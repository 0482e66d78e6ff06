/*
 * Checks how timed sky points become a track and how a mount is compared with it. Cleaning drops
 * unusable points and unwraps the first angle, so a track can run through north without a jump.
 * MountTrack::fromPoints needs two points to survive that, and the sampling functions then
 * interpolate between neighbours and derive rates from the segments. Such a sample is finally the
 * target for mountTrackingError, which writes the errors and the outlier flag into the run it is
 * given.
 */
#include "equipment/mount/core/mount_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "equipment/mount/core/mount_track_run.h"

namespace orvane::equipment {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(MountTrackCleaning, DropsBadRepeatedAndOutOfRangePoints) {
  // Two points share time 0, and the earlier one in the list wins.
  const auto kept = cleanTimedSkyPoints({{0, 10, 5}, {0, 11, 6}, {1, 12, 7}});
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0], (TimedSkyPoint{0, 10, 5}));
  EXPECT_EQ(kept[1], (TimedSkyPoint{1, 12, 7}));

  // Only times 1 and 3 survive. An angle of exactly 90 is allowed, and the point at 2.5 falls
  // because it comes after the one at 3.
  const auto finite = cleanTimedSkyPoints(
      {{kNaN, 1, 1}, {0, kInf, 1}, {0, 1, kNaN}, {1, 1, 90}, {2, 1, 90.01}, {3, 1, 0}, {2.5, 1, 1}});
  ASSERT_EQ(finite.size(), 2u) << "not finite, above 90 and a time going back are dropped";
  EXPECT_EQ(finite[0].timeS, 1);
  EXPECT_EQ(finite[1].timeS, 3) << "a second angle of exactly 0 is kept";
}

TEST(MountTrackCleaning, MinimumSecondAngleSeparatesAltAzFromEquatorial) {
  const std::vector<TimedSkyPoint> points{{0, 1, 10}, {1, 2, -0.1}, {2, 3, 10}};
  // The point at -0.1 lies below the horizon and is dropped for alt-az, but as a declination it is
  // valid, down to and including -90.
  EXPECT_EQ(cleanTimedSkyPoints(points, kAltAzMinimumSecondDeg).size(), 2u);
  EXPECT_EQ(cleanTimedSkyPoints(points, kEquatorialMinimumSecondDeg).size(), 3u);
  EXPECT_EQ(cleanTimedSkyPoints({{0, 1, -90}, {1, 1, -90.5}}, kEquatorialMinimumSecondDeg).size(), 1u);
}

TEST(MountTrackCleaning, FirstAngleIsUnwrappedByWholeTurns) {
  // Each angle is shifted by whole turns to lie nearest the point before it: 10 becomes 370 after
  // 350, -330 becomes 390, and 700 becomes 340, which is 50 from 390 where 700 would be 310 away.
  const auto kept = cleanTimedSkyPoints({{0, 350, 10}, {1, 10, 10}, {2, 30, 10}, {3, -330, 10}, {4, 700, 10}});
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_DOUBLE_EQ(kept[0].firstDeg, 350);
  EXPECT_DOUBLE_EQ(kept[1].firstDeg, 370);
  EXPECT_DOUBLE_EQ(kept[2].firstDeg, 390);
  EXPECT_DOUBLE_EQ(kept[3].firstDeg, 390);
  EXPECT_DOUBLE_EQ(kept[4].firstDeg, 340);
  const auto start = cleanTimedSkyPoints({{0, 725, 10}, {1, 10, 10}});
  EXPECT_DOUBLE_EQ(start[0].firstDeg, 725) << "the first point is taken unchanged";
  EXPECT_DOUBLE_EQ(start[1].firstDeg, 730);
}

TEST(MountTrack, TooFewPointsFailWithTheMessage) {
  try {
    // The second point repeats time 0 and is dropped, so cleaning leaves one point although two
    // were given.
    MountTrack::fromPoints({{0, 1, 1}, {0, 2, 2}});
    FAIL() << "a single surviving point made a track";
  } catch (const MountTrackError& error) {
    EXPECT_STREQ(error.what(), "A mount track needs at least two timed sky points");
  }
  EXPECT_THROW(MountTrack::fromPoints({}), MountTrackError);
}

TEST(MountTrack, SampleAcrossNorthInterpolatesTheShortWay) {
  const auto track = MountTrack::fromPoints({{0, 350, 10}, {2, 10, 20}, {4, 30, 20}});
  // The stored angles are 350 and 370, halfway is 360, and the sample brings that back to 0.
  // Averaging the raw 350 and 10 would point south.
  const auto mid = trajectorySampleAt(track, 1);
  EXPECT_NEAR(mid.firstDeg, 0, 1e-12) << "not 180";
  EXPECT_DOUBLE_EQ(mid.secondDeg, 15);
  EXPECT_DOUBLE_EQ(mid.firstRateDegPerS, 10) << "20 degrees over the segment's 2 s";
  EXPECT_DOUBLE_EQ(mid.secondRateDegPerS, 5);
  EXPECT_DOUBLE_EQ(mid.timeS, 1);
  const auto next = trajectorySampleAt(track, 3);
  EXPECT_DOUBLE_EQ(next.firstDeg, 20);
  EXPECT_DOUBLE_EQ(next.secondRateDegPerS, 0);
  const auto atPoint = trajectorySampleAt(track, 2);
  EXPECT_NEAR(atPoint.firstDeg, 10, 1e-12) << "a point's own time lies in the segment ending at it";
  EXPECT_DOUBLE_EQ(atPoint.firstRateDegPerS, 10);
}

TEST(MountTrack, TimesOutsideTheTrackAreClampedWithTheEndSegmentsRates) {
  const auto track = MountTrack::fromPoints({{10, 100, 10}, {20, 110, 30}, {30, 130, 30}});
  EXPECT_DOUBLE_EQ(trajectoryStartTime(track), 10);
  EXPECT_DOUBLE_EQ(trajectoryEndTime(track), 30);
  EXPECT_DOUBLE_EQ(trajectoryDuration(track), 20);
  // Before the start the first point is returned with its own time of 10, not the requested -5.
  // The rates are those of the first segment, 10 / 10 = 1 and 20 / 10 = 2, and not zero.
  const auto before = trajectorySampleAt(track, -5);
  EXPECT_EQ(before, (TrajectoryPoint{10, 100, 10, 1, 2}));
  const auto after = trajectorySampleAt(track, 99);
  EXPECT_EQ(after, (TrajectoryPoint{30, 130, 30, 2, 0}));
}

TEST(MountTrack, MaxRateTakesEitherAngleAndCountsNorthAsSmall) {
  // The step from 359 to 1 counts as 2 degrees per second, not 358. The largest rate is then the
  // second angle's rise from 10 to 13 in one second.
  const auto track = MountTrack::fromPoints({{0, 359, 10}, {1, 1, 10}, {2, 1, 13}, {4, 2, 13}});
  EXPECT_DOUBLE_EQ(trajectoryMaxRate(track), 3);
  const auto slow = MountTrack::fromPoints({{0, 0, 10}, {10, 0, 10}});
  EXPECT_DOUBLE_EQ(trajectoryMaxRate(slow), 0);
}

TEST(MountTrack, EquatorialSamplesAreCopiedUnchanged) {
  // An angle of 370 passes through without being wrapped.
  EXPECT_EQ(equatorialSampleToSkyPoint(5, 370, -89), (TimedSkyPoint{5, 370, -89}));
}

TEST(MountTrackingError, StoresErrorsAndFlagsOutliersBeyondLagPlusFifteen) {
  const TrajectoryPoint state{0, 5, 40, 0, 0};
  struct Case {
    MountPosition position;
    double azimuthLag, altitudeLag;
    bool outlier;
  };
  // The window is 15 degrees plus the axis's lag. An altitude of 24 is 16 off the target's 40:
  // outside at no lag, inside the 17 that a lag of 2 allows. In azimuth a lag of 1.5 gives 16.5
  // and takes in the same 16.
  const Case cases[] = {
      {{351, 40}, 0, 0, false},  // 14 degrees off across north
      {{349, 40}, 0, 0, true},   // 16 off
      {{5, 26}, 0, 0, false},
      {{5, 24}, 0, 0, true},
      {{5, 24}, 0, 2, false},    // the lag widens the window
      {{349, 40}, 1.5, 0, false},
  };
  for (const Case& c : cases) {
    MountTrackRun run;
    run.azimuthLagDeg = c.azimuthLag;
    run.altitudeLagDeg = c.altitudeLag;
    const auto error = mountTrackingError(run, c.position, state);
    EXPECT_EQ(run.outlier, c.outlier) << c.position.azimuthDeg << " " << c.position.altitudeDeg;
    EXPECT_EQ(error.has_value(), !c.outlier);
    // Both errors are stored for outliers too, although the function then returns nothing. The
    // assertion stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(run.lastFirstAxisErrorDeg && run.lastSecondAxisErrorDeg);
    // The error is target minus mount, taken the short way round: 5 - 349 = -344 becomes 16.
    EXPECT_NEAR(*run.lastFirstAxisErrorDeg, std::remainder(5 - c.position.azimuthDeg, 360), 1e-9);
    EXPECT_NEAR(*run.lastSecondAxisErrorDeg, 40 - c.position.altitudeDeg, 1e-9);
  }
  MountTrackRun run;
  // The flag is set beforehand so that a call which resets it would show; false is also what an
  // ordinary position would leave.
  run.outlier = true;
  EXPECT_FALSE(mountTrackingError(run, std::nullopt, state));
  EXPECT_TRUE(run.outlier) << "no position leaves the run as it was";
  EXPECT_FALSE(run.lastFirstAxisErrorDeg);
}

}  // namespace
}  // namespace orvane::equipment
