/*
 * Checks the pure time arithmetic behind interval shooting: start time, gap and press lengths, how
 * many frames fit before an end time, the planned length of a run, and the seconds shown while
 * waiting or exposing. The functions take the current time as an argument and read no clock, so a
 * fixed instant makes every result exact. Schedules are plain values, and changing one means
 * making a copy.
 */
#include "camera/capture/core/capture_schedule.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

using base::DateTime;
using base::Duration;

const DateTime kNow = DateTime::utc(2026, 3, 14, 21, 0, 0);

TEST(CaptureSchedule, DefaultsAreTheDocumentedOnes) {
  // The cases below name just the fields they need and rely on these values for the rest, for
  // example exposure 0 where none is given.
  const CaptureSchedule schedule;
  EXPECT_EQ(schedule.startDelaySeconds, 0);
  EXPECT_FALSE(schedule.startTime);
  EXPECT_EQ(schedule.gapSeconds, 5.0);
  EXPECT_EQ(schedule.exposureSeconds, 0);
  EXPECT_EQ(schedule.frameCount, 50);
  EXPECT_FALSE(schedule.endTime);
}

TEST(CaptureSchedule, CopyReplacesGivenFieldsAndClearsWinOverValues) {
  const CaptureSchedule base{.startDelaySeconds = 3, .startTime = kNow, .gapSeconds = 2, .exposureSeconds = 4,
                             .frameCount = 9, .endTime = kNow.add(Duration::hours(1))};
  // An empty set of changes must give back an equal schedule, start and end times included.
  EXPECT_EQ(copyCaptureSchedule(base, {}), base);

  const CaptureSchedule changed = copyCaptureSchedule(base, {.gapSeconds = 0.5, .frameCount = 0});
  EXPECT_EQ(changed.gapSeconds, 0.5);
  EXPECT_EQ(changed.frameCount, 0);
  EXPECT_EQ(changed.startDelaySeconds, 3);
  EXPECT_EQ(changed.startTime, kNow);

  const DateTime later = kNow.add(Duration::minutes(5));
  // Both a value and its clear flag are given for each time; the flag must win, so the result has
  // neither.
  const CaptureSchedule cleared = copyCaptureSchedule(
      base, {.startTime = later, .endTime = later, .clearStartTime = true, .clearEndTime = true});
  EXPECT_FALSE(cleared.startTime);
  EXPECT_FALSE(cleared.endTime);
  EXPECT_EQ(cleared.exposureSeconds, 4);
}

TEST(CaptureSchedule, StartTimeIsTheSetTimeElseNowPlusTheDelay) {
  EXPECT_EQ(captureStartTime({.startDelaySeconds = 30}, kNow), kNow.add(Duration::seconds(30)));
  const DateTime at = kNow.add(Duration::hours(2));
  // A set start time is taken as it stands; the 30 s delay is not added to it.
  EXPECT_EQ(captureStartTime({.startDelaySeconds = 30, .startTime = at}, kNow), at);
}

TEST(CaptureSchedule, DurationsAreExactToTheMillisecond) {
  const struct {
    double gap;
    std::int64_t exposure;
    // The interval is the rounded gap plus the exposure: 1.2344 s becomes 1234 ms, and with 1 s of
    // exposure 2234 ms. The press follows the exposure alone, or is 150 ms when that is 0. A gap
    // of -1 s is not clamped, so with a 1 s exposure the interval comes to 0.
    std::int64_t gapMs, intervalMs, pressMs;
  } cases[] = {
      {5.0, 0, 5000, 5000, 150},  // exposure 0 presses briefly
      {0.0015, 2, 2, 2002, 2000},  // 1.5 ms rounds to 2 ms
      {1.2344, 1, 1234, 2234, 1000},
      {0, 30, 0, 30000, 30000},
      {-1, 1, -1000, 0, 1000},
  };
  for (const auto& c : cases) {
    const CaptureSchedule s{.gapSeconds = c.gap, .exposureSeconds = c.exposure};
    EXPECT_EQ(captureGap(s), Duration::milliseconds(c.gapMs)) << c.gap;
    EXPECT_EQ(captureExposure(s), Duration::seconds(c.exposure));
    EXPECT_EQ(captureFrameInterval(s), Duration::milliseconds(c.intervalMs)) << c.gap;
    EXPECT_EQ(capturePressDuration(s), Duration::milliseconds(c.pressMs)) << c.exposure;
  }
}

TEST(CaptureSchedule, FramesFitTheSpanBetweenStartAndEnd) {
  const struct {
    const char* name;
    CaptureSchedule schedule;
    // The span from start to end divided by the interval, rounded down: 3600 s / 15 s = 240. A 600
    // s delay leaves 3000 s and so 200 frames. The result stays within 1 and 99999; 30 days at 1
    // ms would otherwise give 2592000000. Without an end time, or with an interval of 0 or less,
    // which cannot be divided by, the schedule's own count is kept.
    std::int64_t frames;
  } cases[] = {
      {"no end time keeps the count", {.frameCount = 7}, 7},
      {"one hour of 10 s + 5 s", {.gapSeconds = 5, .exposureSeconds = 10, .endTime = kNow.add(Duration::hours(1))}, 240},
      {"the fraction is dropped",
       {.gapSeconds = 5, .exposureSeconds = 10, .endTime = kNow.add(Duration::milliseconds(3'600'000 + 14'999))},
       240},
      {"one more interval fits",
       {.gapSeconds = 5, .exposureSeconds = 10, .endTime = kNow.add(Duration::milliseconds(3'615'000))},
       241},
      {"the delay counts before the start",
       {.startDelaySeconds = 600, .gapSeconds = 5, .exposureSeconds = 10, .endTime = kNow.add(Duration::hours(1))},
       200},
      {"an end before the start gives one frame", {.gapSeconds = 5, .endTime = kNow.subtract(Duration::hours(1))}, 1},
      {"an end at the start gives one frame", {.gapSeconds = 5, .endTime = kNow}, 1},
      {"no more than 99999", {.gapSeconds = 0.001, .endTime = kNow.add(Duration::days(30))}, 99999},
      {"99999 itself", {.gapSeconds = 1, .endTime = kNow.add(Duration::seconds(99999))}, 99999},
      {"an interval of 0 keeps the count", {.gapSeconds = 0, .frameCount = 12, .endTime = kNow.add(Duration::hours(1))},
       12},
      {"a negative interval keeps the count",
       {.gapSeconds = -2, .exposureSeconds = 1, .frameCount = 12, .endTime = kNow.add(Duration::hours(1))},
       12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(framesThatFit(c.schedule, kNow), c.frames) << c.name;
    const CaptureSchedule fitted = fitFramesToEndTime(c.schedule, kNow);
    EXPECT_EQ(fitted.frameCount, c.frames) << c.name;
    // Fitting changes the frame count but leaves the end time in place, so the schedule can be
    // fitted again later.
    EXPECT_EQ(fitted.endTime, c.schedule.endTime) << c.name;
  }
}

TEST(CaptureSchedule, PlannedDurationCountsOneGapFewerThanFrames) {
  const struct {
    CaptureSchedule schedule;
    // Three frames of 2 s with two gaps of 1.5 s make 6 + 3 = 9 s; a single frame has no gap and
    // lasts its exposure. With a gap of -10 s the sum is 3 - 20 = -17 s, which is raised to 0. A
    // count of 0 or less has no planned end.
    std::optional<Duration> planned;
  } cases[] = {
      {{.gapSeconds = 1.5, .exposureSeconds = 2, .frameCount = 3}, Duration::seconds(9)},
      {{.gapSeconds = 5, .exposureSeconds = 10, .frameCount = 1}, Duration::seconds(10)},
      {{.gapSeconds = 5, .frameCount = 0}, std::nullopt},  // unlimited
      {{.gapSeconds = 5, .frameCount = -3}, std::nullopt},
      {{.gapSeconds = -10, .exposureSeconds = 1, .frameCount = 3}, Duration()},  // never below 0
  };
  for (const auto& c : cases) EXPECT_EQ(plannedRunDuration(c.schedule), c.planned) << c.schedule.frameCount;
}

TEST(CaptureSchedule, SecondsUntilRoundsUpAndIsZeroWhenNotLater) {
  const struct {
    std::int64_t ms;
    // A single millisecond still to go shows as 1, so the display reaches 0 just when the moment
    // has come.
    std::int64_t seconds;
  } cases[] = {{-5000, 0}, {0, 0}, {1, 1}, {999, 1}, {1000, 1}, {1001, 2}, {59'999, 60}};
  for (const auto& c : cases) {
    EXPECT_EQ(secondsUntil(kNow, kNow.add(Duration::milliseconds(c.ms))), c.seconds) << c.ms;
  }
}

TEST(CaptureSchedule, ElapsedExposureIsWholeSecondsCappedAtTheExposure) {
  const struct {
    std::int64_t ms;
    std::int64_t exposure;
    // Whole seconds, rounded down: 9.999 s shows 9. The value stops at the exposure, so 25 s into
    // a 10 s exposure shows 10, and a clock 400 ms before the start shows 0.
    std::int64_t elapsed;
  } cases[] = {{0, 10, 0}, {999, 10, 0}, {1000, 10, 1}, {9'999, 10, 9}, {25'000, 10, 10}, {-400, 10, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(elapsedExposureSeconds(kNow, kNow.add(Duration::milliseconds(c.ms)), c.exposure), c.elapsed) << c.ms;
  }
}

}  // namespace
}  // namespace orvane::camera
