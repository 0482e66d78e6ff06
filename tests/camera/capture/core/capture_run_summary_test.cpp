/*
 * Checks how a run's summary is built from its schedule, frame count and times, and the two values
 * worked out from it. The summary copies the planned figures out of the schedule, so missedShots
 * and runDuration need nothing but the summary itself.
 */
#include "camera/capture/core/capture_run_summary.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

using base::DateTime;
using base::Duration;

const DateTime kStart = DateTime::utc(2026, 3, 14, 21, 0, 0);
// 95 s after the start, which is the duration expected further down.
const DateTime kEnd = kStart.add(Duration::seconds(95));

TEST(CaptureRunSummary, IsBuiltFromTheScheduleCountersAndTimes) {
  const CaptureRunSummary limited =
      buildCaptureRunSummary({.gapSeconds = 2.5, .exposureSeconds = 4, .frameCount = 12}, 10, kStart, kEnd);
  EXPECT_EQ(limited, (CaptureRunSummary{.framesDone = 10,
                                        .framesPlanned = 12,
                                        .unlimited = false,
                                        .startedAt = kStart,
                                        .endedAt = kEnd,
                                        .gapSeconds = 2.5,
                                        .exposureSeconds = 4}));

  const CaptureRunSummary unlimited = buildCaptureRunSummary({.frameCount = 0}, 33, kStart, kEnd, "busy");
  // A frame count of 0 marks a run without a limit, so the 33 frames taken are set against no
  // plan.
  EXPECT_EQ(unlimited.framesPlanned, 0);
  EXPECT_TRUE(unlimited.unlimited);
  EXPECT_EQ(unlimited.error, "busy");
  // Frame count 1 is the smallest limited run.
  EXPECT_FALSE(buildCaptureRunSummary({.frameCount = 1}, 0, kStart, kEnd).unlimited);
}

TEST(CaptureRunSummary, MissedShotsAreClampedAndZeroWhenUnlimited) {
  const struct {
    std::int64_t planned;
    bool unlimited;
    std::int64_t taken;
    // Planned minus taken, never below 0: 12 - 10 = 2, while 15 taken of 12 would give -3 and
    // counts as 0. An unlimited run misses nothing, whatever was taken.
    std::int64_t missed;
  } cases[] = {
      {12, false, 12, 0}, {12, false, 10, 2}, {12, false, 0, 12}, {12, false, 15, 0},
      {0, true, 0, 0},    {0, true, 500, 0},
  };
  for (const auto& c : cases) {
    const CaptureRunSummary summary{.framesDone = c.taken, .framesPlanned = c.planned, .unlimited = c.unlimited};
    EXPECT_EQ(missedShots(summary), c.missed) << c.planned << " " << c.taken;
  }
}

TEST(CaptureRunSummary, DurationNeedsAStartTime) {
  EXPECT_EQ(runDuration({.startedAt = kStart, .endedAt = kEnd}), Duration::seconds(95));
  // An end without a start gives an empty result and not a zero duration.
  EXPECT_FALSE(runDuration({.endedAt = kEnd}));
}

}  // namespace
}  // namespace orvane::camera
