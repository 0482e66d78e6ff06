/*
 * Checks how a picked start or end time becomes part of a capture schedule. The present moment is
 * passed in as a value, so the expected times are exact and nothing waits on a real clock. Picking
 * a start drops the end, while picking an end moves it behind the start and derives the frame
 * count from the span between them.
 */
#include "camera/capture/core/schedule_time_picks.h"

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"

namespace orvane::camera {
namespace {

using base::DateTime;
using base::Duration;

TEST(ScheduleTimePicks, StartPickStartsFromTheScheduleOrAMinuteAhead) {
  const DateTime now = DateTime::utc(2026, 6, 1, 20, 0, 0);
  EXPECT_EQ(startTimePickInitial({}, now), now.add(Duration::seconds(60)));
  const DateTime at = now.add(Duration::hours(3));
  EXPECT_EQ(startTimePickInitial({.startTime = at}, now), at);

  // The old end equals the new start here, so keeping it would leave a run of no length. The frame
  // count survives.
  const CaptureSchedule picked = scheduleWithPickedStart({.frameCount = 240, .endTime = at}, at);
  EXPECT_EQ(picked.startTime, at);
  EXPECT_FALSE(picked.endTime);
  EXPECT_EQ(picked.frameCount, 240);
}

TEST(ScheduleTimePicks, EndPickIsOfferedFromAOneSecondInterval) {
  EXPECT_TRUE(endTimePickOffered({.gapSeconds = 1, .exposureSeconds = 0}));
  // Gap and exposure both count towards the interval: either one reaching 1 s is enough, 0.999 s
  // is not.
  EXPECT_FALSE(endTimePickOffered({.gapSeconds = 0.999, .exposureSeconds = 0}));
  EXPECT_TRUE(endTimePickOffered({.gapSeconds = 0, .exposureSeconds = 1}));
}

TEST(ScheduleTimePicks, EndPickMovesOnByDaysAndFitsTheFrames) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  const DateTime now = DateTime::local(2026, 6, 1, 22, 0, 0);
  const CaptureSchedule schedule{.gapSeconds = 5, .exposureSeconds = 10};
  EXPECT_EQ(endTimePickInitial(schedule, now), now.add(Duration::hours(1)));
  EXPECT_EQ(endTimePickInitial({.startDelaySeconds = 60}, now), now.add(Duration::seconds(3660)));

  // 01:00 picked at 22:00 means the coming night: tomorrow, 3 hours of frames.
  const CaptureSchedule night = scheduleWithPickedEnd(schedule, DateTime::local(2026, 6, 1, 1, 0, 0), now);
  EXPECT_EQ(night.endTime, DateTime::local(2026, 6, 2, 1, 0, 0));
  // 22:00 to 01:00 is 10800 s, and a 5 s gap plus a 10 s exposure makes 15 s a frame: 10800 / 15 =
  // 720.
  EXPECT_EQ(night.frameCount, 720);

  // An end already after the start stays.
  const CaptureSchedule later = scheduleWithPickedEnd(schedule, DateTime::local(2026, 6, 1, 23, 0, 0), now);
  EXPECT_EQ(later.endTime, DateTime::local(2026, 6, 1, 23, 0, 0));
  EXPECT_EQ(later.frameCount, 240);

  // An end equal to the start is not after it: one day on.
  const CaptureSchedule equal = scheduleWithPickedEnd(schedule, now, now);
  EXPECT_EQ(equal.endTime, DateTime::local(2026, 6, 2, 22, 0, 0));
}

}  // namespace
}  // namespace orvane::camera
