/*
 * Checks the day arithmetic behind planning times and how a planning clock passes a time on to sky
 * positions and the sun timeline. Applying a time refreshes the positions at once, while the
 * timeline is computed again in a worker when the display day changes. A scheduled time waits for
 * the next frame and the last one wins. The fixture owns a context with fake computations, so the
 * tests count refreshes and day requests; its listeners are told through microtasks, which must be
 * drained before counting. Device and display zones are set explicitly, since results depend on
 * them.
 */
#include "common/context/planning_clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>
#include <optional>
#include <string>

#include "common/context/planning_context.h"
#include "common/context/planning_dates.h"
#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "platform/services/share_sheet.h"
#include "common/context/planning_test_support.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::common {
namespace {

using base::DateTime;
using base::Duration;
using testing::dayWith;
using testing::FakeDayComputer;
using testing::FakeSkyComputer;
using testing::ordinarySunList;
using testing::ScopedDisplayZone;

// Milliseconds in a day of 24 hours; days on which the clocks change are longer or shorter.
constexpr std::int64_t kDay = 86'400'000;

// Midnight in the device zone, so a test has to set its scoped zone before calling this.
std::int64_t localMidnightMs(std::int64_t year, int month, int day) {
  return DateTime::local(year, month, day).millisecondsSinceEpoch();
}

TEST(PlanningDates, DayFractionCountsFromTheDeviceLocalMidnightOfTheOwnFields) {
  orvane::testing::ScopedTimeZone zone("Europe/Berlin");
  struct Case {
    const char* what;
    DateTime time;
    double fraction;
  };
  // 18:00 is 18 of 24 hours, so 0.75. The last case stops one millisecond short of a full day.
  const Case cases[] = {
      {"midnight", DateTime::local(2024, 5, 10), 0.0},
      {"18:00", DateTime::local(2024, 5, 10, 18), 0.75},
      // 16:00 UTC on the 10th is 18:00 in Berlin; the midnight is Berlin's of the 10th.
      {"a UTC value", DateTime::utc(2024, 5, 10, 16), 0.75},
      {"just before midnight", DateTime::local(2024, 5, 10, 23, 59, 59, 999), 86'399'999.0 / kDay},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(dayFractionOf(c.time), c.fraction) << c.what;
}

TEST(PlanningDates, DateAtDayOffsetCountsMillisecondsNotWallClockHours) {
  orvane::testing::ScopedTimeZone zone("Europe/Berlin");
  // 2024-03-31 has 23 hours in Berlin: half a day after midnight is 13:00 CEST.
  const DateTime morning = DateTime::local(2024, 3, 31, 9, 30);
  // Half a day is 43,200,000 ms after midnight. The clocks skip an hour that morning, so the wall
  // clock reads 13 and not 12. The 9:30 of the input plays no part.
  const DateTime half = dateAtDayOffset(morning, 0.5);
  EXPECT_FALSE(half.isUtc());
  EXPECT_EQ(half.millisecondsSinceEpoch() - localMidnightMs(2024, 3, 31), kDay / 2);
  EXPECT_EQ(half.hour(), 13);

  // Six hours before the midnight that starts the 31st, which is 18:00 on the day before.
  const DateTime before = dateAtDayOffset(morning, -0.25);
  EXPECT_EQ(before.day(), 30);
  EXPECT_EQ(before.hour(), 18);
  // Halves of a millisecond round away from zero.
  EXPECT_EQ(dateAtDayOffset(morning, 0.5 / kDay).millisecondsSinceEpoch() - localMidnightMs(2024, 3, 31), 1);
  EXPECT_EQ(dateAtDayOffset(morning, -0.5 / kDay).millisecondsSinceEpoch() - localMidnightMs(2024, 3, 31), -1);
  // NaN cannot be turned into a count of milliseconds, so it is refused and not rounded.
  EXPECT_THROW(dateAtDayOffset(morning, std::nan("")), std::invalid_argument);
}

TEST(PlanningDates, TimeZoneOffsetHoursFollowsTheDisplayZoneInWholeMinutes) {
  orvane::testing::ScopedTimeZone device("Asia/Kolkata");
  const DateTime t = DateTime::utc(2024, 7, 1, 12);
  EXPECT_DOUBLE_EQ(timeZoneOffsetHours(t), 5.5) << "the device zone while none is selected";
  {
    // The selection lasts for this block, so each block starts without the zone of the one before.
    ScopedDisplayZone zone("Asia/Kathmandu");
    EXPECT_DOUBLE_EQ(timeZoneOffsetHours(t), 5.75);
  }
  {
    ScopedDisplayZone zone("Pacific/Marquesas");
    EXPECT_DOUBLE_EQ(timeZoneOffsetHours(t), -9.5);
  }
  {
    // A fixed offset works like a named zone: -210 minutes divided by 60 is -3.5 hours.
    ScopedDisplayZone zone(Duration::minutes(-210));
    EXPECT_DOUBLE_EQ(timeZoneOffsetHours(t), -3.5);
  }
}

TEST(PlanningDates, PlanningWallClockIsTheDisplayZoneReadingAsADeviceLocalValue) {
  orvane::testing::ScopedTimeZone device("UTC");
  ScopedDisplayZone zone("Asia/Kathmandu");
  // Kathmandu is 5:45 ahead, so midnight UTC reads 05:45 there. The 456 microseconds are dropped
  // and the 123 milliseconds kept.
  const DateTime wall = planningWallClock(DateTime::utc(2024, 1, 1, 0, 0, 0, 123, 456));
  // The result carries the display zone's reading in a device-local value, so it is for showing
  // and day arithmetic and no longer names the original instant.
  EXPECT_FALSE(wall.isUtc());
  EXPECT_EQ(wall.toIso8601String(), "2024-01-01T05:45:00.123");
}

// The clock of a planning context whose computations are replaced: the sky
// answers at once, the day computation in its worker.
class PlanningClockTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Let the timeline recomputes started by the test end before the context goes.
    QThreadPool::globalInstance()->waitForDone();
    // Finished workers can leave events behind, and handling those can queue microtasks, hence
    // this order.
    QCoreApplication::processEvents();
    platform::drainMicrotasks();
  }

  // Declared first, so the zone is in force before the context is built and until after it is
  // gone.
  orvane::testing::ScopedTimeZone zone{"Europe/Berlin"};
  FakeSkyComputer sky{true};
  // Gives the same ordinary day for each request, so the tests look at when a day is computed and
  // not at its contents.
  FakeDayComputer days{[](const SunEventDayRequest&, std::size_t) { return dayWith(ordinarySunList()); }};
  // Built from the two fakes above it, which outlive it because members are destroyed in reverse
  // order. It is separate from PlanningContext::instance().
  PlanningContext context{testing::fakeComputations(sky, days)};
  // These references point into the context and are valid as long as it exists.
  PlanningClock& clock = context.clock();
  SunEventTimeline& timeline = context.sunEventTimeline();
  SkyBodyPositions& positions = context.skyBodyPositions();
};

TEST_F(PlanningClockTest, ANewDisplayDayRecomputesTheTimelineTheSameDayDoesNot) {
  context.applyPlanningTime(DateTime::local(2024, 6, 1, 10));
  // The day is computed in a worker, so the loop runs until day 1 is there; counts taken earlier
  // could still change.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return timeline.computed() && timeline.date().day() == 1; }));
  const std::size_t computations = days.calls();
  const std::int64_t generation = timeline.generation();
  int notified = 0;
  auto listener = timeline.addListener([&] { ++notified; });

  // Twelve hours later but still 1 June in the display zone, so sunrise and sunset stay the same.
  context.applyPlanningTime(DateTime::local(2024, 6, 1, 22));
  EXPECT_EQ(timeline.generation(), generation) << "same display day: no recompute";
  EXPECT_EQ(timeline.date().hour(), 10) << "the stored date keeps its time of day";
  EXPECT_EQ(positions.time(), DateTime::local(2024, 6, 1, 22)) << "the positions follow every change";

  // Only three hours on, but past midnight: the change of day counts, not the time that has
  // passed.
  context.applyPlanningTime(DateTime::local(2024, 6, 2, 1));
  EXPECT_EQ(timeline.generation(), generation + 1);
  // Under load the worker may not have started the day's computation when a
  // first notification arrives: wait for the computed day itself.
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return notified >= 1 && days.calls() > computations && timeline.computed(); }));
  // Exactly one more computation for the new day, so the change did not start the work twice.
  EXPECT_EQ(days.calls(), computations + 1);
  EXPECT_EQ(timeline.date().day(), 2);
  // Requests are numbered from 0, so the latest is one below the count.
  EXPECT_EQ(days.request(days.calls() - 1).day, 2);
}

TEST_F(PlanningClockTest, PinningRefreshesThePositionsAndNotifiesOnce) {
  int deliveries = 0;
  auto listener = clock.addListener([&] { ++deliveries; });
  // Building the context may already have asked for refreshes, so the test compares with the count
  // from before.
  const std::int64_t requests = positions.refreshRequests();
  const DateTime t = DateTime::local(2024, 6, 1, 10);
  context.applyPlanningTime(t);
  EXPECT_TRUE(clock.isPinned());
  EXPECT_EQ(clock.pinnedTime(), t);
  EXPECT_EQ(context.currentPlanningTime(), t);
  EXPECT_EQ(positions.refreshRequests(), requests + 1);
  EXPECT_TRUE(positions.valid()) << "the immediate computation was applied";
  platform::drainMicrotasks();
  // One change of time gives one delivery, and it arrives only once the microtasks run.
  EXPECT_EQ(deliveries, 1);
}

TEST_F(PlanningClockTest, ClearingAPinnedTimeUnpinsWithOneDelivery) {
  context.applyPlanningTime(DateTime::local(2024, 6, 1, 10));
  // Delivers what pinning had queued before the listener is added, so the count below belongs to
  // the clearing alone.
  platform::drainMicrotasks();
  int deliveries = 0;
  auto listener = clock.addListener([&] { ++deliveries; });
  context.clearPlanningTime();
  EXPECT_FALSE(clock.isPinned());
  EXPECT_EQ(clock.pinnedTime(), std::nullopt);
  platform::drainMicrotasks();
  EXPECT_EQ(deliveries, 1);
  // The clock moves on between the two readings, so the test allows a few seconds and does not ask
  // for equality.
  const Duration sinceNow = DateTime::now().difference(context.currentPlanningTime());
  EXPECT_LT(sinceNow.abs(), Duration::seconds(5)) << "unpinned, the planning time is now";
}

TEST_F(PlanningClockTest, ScheduledTimesApplyOnlyTheLastOnceInTheNextFrame) {
  const DateTime before = DateTime::local(2024, 6, 1, 10);
  context.applyPlanningTime(before);
  const std::int64_t requests = positions.refreshRequests();
  const DateTime a = DateTime::local(2024, 6, 1, 11);
  const DateTime b = DateTime::local(2024, 6, 1, 12);

  context.schedulePlanningTime(a);
  // Replaces the waiting time and does not queue behind it, so a fast drag costs one refresh per
  // frame.
  context.schedulePlanningTime(b);
  EXPECT_EQ(clock.pinnedTime(), before) << "nothing happens before the frame";
  EXPECT_EQ(context.pendingPlanningTime(), b);
  // Runs the frame by hand, which is the moment the waiting time is applied.
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_EQ(clock.pinnedTime(), b);
  EXPECT_EQ(positions.refreshRequests(), requests + 1) << "one application";
  EXPECT_EQ(context.pendingPlanningTime(), std::nullopt);

  context.schedulePlanningTime(a);
  // An empty value withdraws the time that was waiting. Unpinning is a separate act, done by
  // clearPlanningTime.
  context.schedulePlanningTime(std::nullopt);
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_EQ(clock.pinnedTime(), b) << "a last none cancels; it does not return to now";
  EXPECT_TRUE(clock.isPinned());
  // The cancelled frame asked for no refresh, so the count is still one above the start.
  EXPECT_EQ(positions.refreshRequests(), requests + 1);
}

TEST(PlanningTimeSetter, SetPlanningTimePlaysOneTickUnlessAskedNotTo) {
  orvane::testing::ScopedTimeZone zone{"Europe/Berlin"};
  int ticks = 0;
  // Counts light feedback only; another kind would add 0.
  platform::services::setHapticFeedback(
      [&](platform::services::HapticKind kind) { ticks += kind == platform::services::HapticKind::light; });
  // Leaves out the second argument, whose default plays the feedback.
  setPlanningTime(DateTime::local(2024, 6, 1, 10));
  EXPECT_EQ(ticks, 1);
  setPlanningTime(DateTime::local(2024, 6, 1, 11), false);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(PlanningContext::instance().clock().pinnedTime(), DateTime::local(2024, 6, 1, 11));
  // The handler refers to a local counter, so it must be removed before the test returns.
  platform::services::setHapticFeedback({});
  // The process's context computes for real: let it finish here.
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace orvane::common
