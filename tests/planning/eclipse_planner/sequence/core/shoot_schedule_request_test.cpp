#include "planning/eclipse_planner/sequence/core/shoot_schedule_request.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

const DateTime kStart = DateTime::utc(2027, 3, 20, 18, 0);

DateTime at(std::int64_t seconds) { return kStart.add(Duration::seconds(seconds)); }

// Planned frames from 0 s to `lastSeconds` every `everySeconds`.
ShootScheduleRequest plannedEvery(std::int64_t everySeconds, std::int64_t lastSeconds,
                                  std::optional<std::int64_t> anchorSeconds = std::nullopt) {
  ShootScheduleRequest request{.title = "Moonrise", .interval = Duration::seconds(everySeconds)};
  for (std::int64_t s = 0; s <= lastSeconds; s += everySeconds) request.plannedTimes.push_back(at(s));
  if (anchorSeconds) request.anchorTime = at(*anchorSeconds);
  return request;
}

std::vector<std::int64_t> offsets(const std::vector<DateTime>& times) {
  std::vector<std::int64_t> seconds;
  for (const DateTime& t : times) seconds.push_back(t.difference(kStart).inMilliseconds() / 1000);
  return seconds;
}

TEST(ScheduleSampleTimesTest, KeepsThePlannedTimesForTheSameOrNoStep) {
  const ShootScheduleRequest request = plannedEvery(10, 60, 25);
  EXPECT_EQ(scheduleSampleTimes(request, 10), request.plannedTimes);
  // Below half a millisecond the step rounds to 0.
  EXPECT_EQ(scheduleSampleTimes(request, 0.0004), request.plannedTimes);
  EXPECT_EQ(scheduleSampleTimes(request, -5), request.plannedTimes);
}

TEST(ScheduleSampleTimesTest, OwnTimesAreKeptEvenBeyondTheCap) {
  const ShootScheduleRequest request = plannedEvery(1, kMaxScheduleSampleTimes + 500);
  EXPECT_EQ(scheduleSampleTimes(request, 1.0).size(), request.plannedTimes.size());
}

TEST(ScheduleSampleTimesTest, ReStepsFromTheClampedAnchor) {
  struct Case {
    std::optional<std::int64_t> anchor;
    std::vector<std::int64_t> expected;
  };
  const Case cases[] = {
      {25, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}},
      {23, {3, 8, 13, 18, 23, 28, 33, 38, 43, 48, 53, 58}},
      {std::nullopt, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}},  // the first planned time
      {-40, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}},           // before the span: the first
      {97, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}},            // after it: the last
  };
  for (const Case& c : cases) {
    EXPECT_EQ(offsets(scheduleSampleTimes(plannedEvery(10, 60, c.anchor), 5)), c.expected)
        << (c.anchor ? *c.anchor : -1);
  }
  // A longer step than planned thins the frames out.
  EXPECT_EQ(offsets(scheduleSampleTimes(plannedEvery(10, 60, 30), 25)), (std::vector<std::int64_t>{5, 30, 55}));
}

TEST(ScheduleSampleTimesTest, SinglePlannedTimeGivesTheAnchorAlone) {
  EXPECT_EQ(offsets(scheduleSampleTimes(plannedEvery(10, 0, 50), 5)), (std::vector<std::int64_t>{0}));
}

TEST(ScheduleSampleTimesTest, SurplusGoesFromTheEndFirstThenFromTheStart) {
  // 10000 steps before the anchor and 20000 after: 10001 too many, all from the end.
  const std::vector<DateTime> middle = scheduleSampleTimes(plannedEvery(10, 30000, 10000), 1);
  ASSERT_EQ(middle.size(), static_cast<std::size_t>(kMaxScheduleSampleTimes));
  EXPECT_EQ(offsets({middle.front()}).front(), 0);
  EXPECT_EQ(offsets({middle.back()}).front(), 19999);
  // Anchored at the end nothing follows it: the surplus goes from the start.
  const std::vector<DateTime> last = scheduleSampleTimes(plannedEvery(10, 30000, 30000), 1);
  ASSERT_EQ(last.size(), static_cast<std::size_t>(kMaxScheduleSampleTimes));
  EXPECT_EQ(offsets({last.front()}).front(), 10001);
  EXPECT_EQ(offsets({last.back()}).front(), 30000);
  // 25000 after, 5000 before: the end gives up 10001 and the start keeps all.
  const std::vector<DateTime> early = scheduleSampleTimes(plannedEvery(10, 30000, 5000), 1);
  ASSERT_EQ(early.size(), static_cast<std::size_t>(kMaxScheduleSampleTimes));
  EXPECT_EQ(offsets({early.front()}).front(), 0);
  EXPECT_EQ(offsets({early.back()}).front(), 19999);
}

}  // namespace
}  // namespace orvane::planning
