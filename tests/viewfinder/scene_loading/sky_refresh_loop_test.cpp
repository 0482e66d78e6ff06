/*
 * Drives the sky refresh loop step by step, with each computation held open until a test finishes
 * or fails it. A test starts the loop as a detached task, turns the event loop until a counter or
 * flag shows the awaited step, then releases the oldest held computation. The fixture's position,
 * mounted flag and held computations are shared with the loop, so changing them between steps
 * changes what its next step sees.
 */
#include "viewfinder/scene_loading/sky_refresh_loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::viewfinder {
namespace {

using testing::runLoopUntil;

// Sky computations that finish (or fail) when the test says so.
struct HeldComputations {
  std::vector<platform::Completer<astro::sky::SkyBodyComputation>> waiting;
  int started = 0;

  common::SkyBodyComputer computer() {
    return [this](astro::sky::SkyBodyRequest) -> QCoro::Task<astro::sky::SkyBodyComputation> {
      ++started;
      // The stored copy and the awaited one stand for the same result, so completing the copy in
      // the list resumes this coroutine.
      platform::Completer<astro::sky::SkyBodyComputation> done;
      waiting.push_back(done);
      co_return co_await done;
    };
  }
  // Needs a held computation, since front() on an empty vector is undefined; the tests wait for
  // `started` first. The entry is copied out and erased before completing, because completion may
  // resume the loop and add the next entry.
  void finishNext() {
    platform::Completer<astro::sky::SkyBodyComputation> next = waiting.front();
    waiting.erase(waiting.begin());
    next.complete(astro::sky::SkyBodyComputation{});
  }
  void failNext() {
    platform::Completer<astro::sky::SkyBodyComputation> next = waiting.front();
    waiting.erase(waiting.begin());
    next.completeError(std::make_exception_ptr(std::runtime_error("ephemeris unreadable")));
  }
};

// Runs the loop's task to its end, keeping whether it failed.
struct LoopRun {
  bool ended = false;
  bool failed = false;
};
// Loop and run are passed as parameters because the lambda object dies at the end of this
// statement while its coroutine lives on. Both are references, so a test must wait for `ended`
// before its LoopRun goes out of scope.
void startLoop(SkyRefreshLoop& loop, LoopRun& run) {
  platform::runDetached([](SkyRefreshLoop& l, LoopRun& r) -> QCoro::Task<> {
    try {
      co_await l.refreshSkyForPlanningTime();
    } catch (const std::runtime_error&) {
      r.failed = true;
    }
    r.ended = true;
  }(loop, run));
}

class SkyRefreshLoopTest : public ::testing::Test {
 protected:
  HeldComputations sky;
  // Stands after `sky`, whose computer it takes, as members are initialised in order. The time is
  // 999 ms into its second, so one millisecond more reaches the next.
  common::SkyBodyPositions positions{base::DateTime::fromMillisecondsSinceEpoch(1'700'000'000'999, true), 47.3, 8.5,
                                     sky.computer()};
  bool mounted = true;
  SkyRefreshLoop loop{positions, [this] { return mounted; }};
};

TEST_F(SkyRefreshLoopTest, TenRequestsDuringOneRecomputationCauseExactlyOneMoreRound) {
  EXPECT_TRUE(loop.timeChanged());
  LoopRun run;
  startLoop(loop, run);
  ASSERT_TRUE(runLoopUntil([&] { return sky.started == 1; }));
  EXPECT_EQ(loop.lastSkyRefreshSecond(), 1'700'000'000);
  EXPECT_FALSE(loop.timeChanged());
  positions.setTime(base::DateTime::fromMillisecondsSinceEpoch(1'700'000'001'000, true));
  EXPECT_TRUE(loop.timeChanged());
  // Each request returns while the first computation is still held, so the ten merge into one
  // pending round.
  for (int request = 0; request < 10; ++request) testing::runTask(loop.refreshSkyForPlanningTime());
  sky.finishNext();
  ASSERT_TRUE(runLoopUntil([&] { return sky.started == 2; }));
  EXPECT_EQ(loop.lastSkyRefreshSecond(), 1'700'000'001);
  sky.finishNext();
  ASSERT_TRUE(runLoopUntil([&] { return run.ended; }));
  EXPECT_FALSE(run.failed);
  EXPECT_EQ(sky.started, 2);
  EXPECT_EQ(positions.refreshRequests(), 2);
  EXPECT_FALSE(loop.running());
}

TEST_F(SkyRefreshLoopTest, SecondsCountTowardsZeroBeforeTheEpoch) {
  positions.setTime(base::DateTime::fromMillisecondsSinceEpoch(-1'500, true));
  LoopRun run;
  startLoop(loop, run);
  // Checked without turning the event loop: the second is recorded before the loop first suspends.
  // -1500 ms gives -1, where rounding down would give -2.
  EXPECT_EQ(loop.lastSkyRefreshSecond(), -1);
  positions.setTime(base::DateTime::fromMillisecondsSinceEpoch(-1'001, true));
  EXPECT_FALSE(loop.timeChanged());
  // -999 ms truncates to second 0, which differs from the recorded -1.
  positions.setTime(base::DateTime::fromMillisecondsSinceEpoch(-999, true));
  EXPECT_TRUE(loop.timeChanged());
  ASSERT_TRUE(runLoopUntil([&] { return sky.started == 1; }));
  sky.finishNext();
  ASSERT_TRUE(runLoopUntil([&] { return run.ended; }));
}

TEST_F(SkyRefreshLoopTest, ARequestAfterThePageClosedEndsTheLoopAfterTheRunningRecomputation) {
  LoopRun run;
  startLoop(loop, run);
  ASSERT_TRUE(runLoopUntil([&] { return sky.started == 1; }));
  mounted = false;
  // While mounted, this request would cause a second round; now `started` stays at 1.
  testing::runTask(loop.refreshSkyForPlanningTime());
  sky.finishNext();
  ASSERT_TRUE(runLoopUntil([&] { return run.ended; }));
  EXPECT_EQ(sky.started, 1);
  EXPECT_FALSE(loop.running());
}

TEST_F(SkyRefreshLoopTest, AFailingRecomputationLeavesTheRefreshPossible) {
  LoopRun first;
  startLoop(loop, first);
  ASSERT_TRUE(runLoopUntil([&] { return sky.started == 1; }));
  sky.failNext();
  ASSERT_TRUE(runLoopUntil([&] { return first.ended; }));
  EXPECT_TRUE(first.failed);
  EXPECT_FALSE(loop.running());
  LoopRun second;
  startLoop(loop, second);
  ASSERT_TRUE(runLoopUntil([&] { return sky.started == 2; }));
  sky.finishNext();
  ASSERT_TRUE(runLoopUntil([&] { return second.ended; }));
  EXPECT_FALSE(second.failed);
  EXPECT_TRUE(positions.valid());
}

}  // namespace
}  // namespace orvane::viewfinder
