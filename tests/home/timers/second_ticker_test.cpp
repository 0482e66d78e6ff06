/*
 * Feeds the one-second tick with positions and a timeline day set back by known amounts, then
 * checks which refreshes it triggers. The tick's effects are read from its result, from counters
 * compared with their values just before it, and from the performance span it records. A second
 * test pins the planning time and expects the tick to leave all of these alone.
 */
#include "home/timers/second_ticker.h"

#include <gtest/gtest.h>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "platform/services/performance_timeline.h"
#include "support/async_test_helpers.h"

namespace orvane::home {
namespace {

using base::DateTime;
using base::Duration;

class SecondTickerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Refreshes the ticks started end before the context goes.
    orvane::testing::runLoopUntil([this] { return !context.skyBodyPositions().isRefreshing(); });
    // Keeps the loop running a little longer, so that callbacks still queued after the refresh
    // find the context alive.
    orvane::testing::runLoopFor(std::chrono::milliseconds(50));
  }
  // Places the positions' time and the timeline's day; answers the tick.
  SecondTick tickAfter(const DateTime& positionsTime, const DateTime& timelineDay) {
    context.skyBodyPositions().setTime(positionsTime);
    common::setTimelineDate(context.sunEventTimeline(), timelineDay);
    // The counts are taken after the setup and right before the tick, so requests made by placing
    // the times are not charged to the tick.
    refreshesBefore = context.skyBodyPositions().refreshRequests();
    ticksBefore = clockTickCount().value();
    return onSecondTick(context, [this] { ++followerRefreshes; });
  }
  // Requests since the last tickAfter, which makes the result independent of earlier ticks on the
  // same context.
  std::int64_t skyRefreshes() { return context.skyBodyPositions().refreshRequests() - refreshesBefore; }

  common::PlanningContext context;
  int followerRefreshes = 0;
  std::int64_t refreshesBefore = 0;
  std::int64_t ticksBefore = 0;
};

// One context serves all the cases, so each case clears the follower count and the timeline and
// sets both times again before it ticks.
TEST_F(SecondTickerTest, EachTickRefreshesOnlyWhatItsMinuteOrDayChanged) {
  struct Case {
    const char* name;
    Duration positionsAgo;
    Duration timelineAgo;
    bool dayChanged;
    bool minuteChanged;
    int skyRefreshes;
    int followerRefreshes;
  };
  // A new day wins over a new minute: in the last case the positions are also 3 minutes old, yet
  // minuteChanged stays false and the follower is not refreshed. The sky is refreshed once in both
  // changed cases.
  const Case cases[] = {
      {"within the minute", Duration::seconds(0), Duration::seconds(0), false, false, 0, 0},
      {"a new minute", Duration::minutes(3), Duration::seconds(0), false, true, 1, 1},
      {"a new day", Duration::minutes(3), Duration::days(2), true, false, 1, 0},
  };
  for (const Case& c : cases) {
    followerRefreshes = 0;
    platform::services::performanceTimeline().clear();
    // Read before the tick, so the time the tick sets can be equal or later but not earlier.
    const DateTime now = DateTime::now();
    const SecondTick tick = tickAfter(now.add(-c.positionsAgo), now.add(-c.timelineAgo));
    EXPECT_TRUE(tick.ran) << c.name;
    EXPECT_EQ(tick.selectedDayChanged, c.dayChanged) << c.name;
    EXPECT_EQ(tick.minuteChanged, c.minuteChanged) << c.name;
    EXPECT_EQ(skyRefreshes(), c.skyRefreshes) << c.name;
    EXPECT_EQ(followerRefreshes, c.followerRefreshes) << c.name;
    // The tick count rises even in the case where nothing is refreshed.
    EXPECT_EQ(clockTickCount().value(), ticksBefore + 1) << c.name;
    EXPECT_GE(context.skyBodyPositions().time().millisecondsSinceEpoch(), now.millisecondsSinceEpoch())
        << c.name << ": the positions move to now";
    const auto spans = platform::services::performanceTimeline().recentSpans();
    ASSERT_EQ(spans.size(), 1u) << c.name;
    EXPECT_EQ(spans[0].name, "home_one_second_timer");
    EXPECT_EQ(spans[0].arguments.at("selectedDayChanged"), c.dayChanged) << c.name;
    EXPECT_EQ(spans[0].arguments.at("minuteChanged"), c.minuteChanged) << c.name;
    EXPECT_TRUE(spans[0].arguments.contains("elapsedMs"));
    // Waits for the refresh this case started, so it cannot run on into the next one.
    orvane::testing::runLoopUntil([this] { return !context.skyBodyPositions().isRefreshing(); });
  }
}

TEST_F(SecondTickerTest, APinnedPlanningTimeFreezesEverything) {
  const DateTime pinned = DateTime::utc(2024, 3, 20, 12);
  context.applyPlanningTime(pinned);
  // Pinning may itself start a refresh; it has to end before the position time below is taken as
  // the reference.
  orvane::testing::runLoopUntil([this] { return !context.skyBodyPositions().isRefreshing(); });
  const std::int64_t positionsBefore = context.skyBodyPositions().time().millisecondsSinceEpoch();
  platform::services::performanceTimeline().clear();
  // The timeline is two days behind the pinned time, which would count as a changed day for a
  // running tick. Here nothing may react to it.
  const SecondTick tick = tickAfter(context.skyBodyPositions().time(), pinned.add(-Duration::days(2)));
  EXPECT_FALSE(tick.ran);
  EXPECT_TRUE(platform::services::performanceTimeline().recentSpans().empty()) << "a frozen tick measures nothing";
  EXPECT_EQ(clockTickCount().value(), ticksBefore);
  EXPECT_EQ(skyRefreshes(), 0);
  EXPECT_EQ(followerRefreshes, 0);
  EXPECT_EQ(context.skyBodyPositions().time().millisecondsSinceEpoch(), positionsBefore);
}

}  // namespace
}  // namespace orvane::home
