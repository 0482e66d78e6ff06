/*
 * Checks that a terrain computation runs on its own thread from a copy of its argument, and how
 * its failures and its cancellation reach the caller. spawnTerrainRefreshWorker takes a typed
 * function, while runTerrainRefreshWorker takes a raw message handler, which lets the failure
 * tests post replies of any shape. A TerrainBuildToken ties a run to its cancellation: the tests
 * of finished, failed and cancelled runs also check that no cancel callback stays on it. The
 * cancellation test holds the computation at a gate, so that the order of events is fixed.
 */
#include "viewfinder/scene/terrain_refresh_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "viewfinder/scene/core/scene_lighting.h"

namespace orvane::viewfinder {
namespace {

using nlohmann::json;
using testing::failureOf;
using testing::runLoopUntil;
using testing::runTask;

// An argument record as terrain builds pass one: arrays and a lighting.
struct HeightsRecord {
  std::vector<float> heights;
  SceneLighting lighting;
};

struct HeightsSummary {
  double total = 0;
  double up = 0;
  // Lets the test compare the computing thread with its own.
  std::thread::id computedOn;
};

HeightsSummary summarise(const HeightsRecord& record) {
  // The start value 0.0 makes std::accumulate add in double; an integer 0 would cut off the
  // fraction at every step.
  return {std::accumulate(record.heights.begin(), record.heights.end(), 0.0), record.lighting.lightUp,
          std::this_thread::get_id()};
}

TEST(TerrainRefreshWorker, ComputesOffTheLoopFromItsOwnCopyAndForgetsTheRun) {
  auto token = std::make_shared<TerrainBuildToken>();
  HeightsRecord record{{1.5f, 2.5f, 4.0f}, neutralSceneLighting};
  auto task = spawnTerrainRefreshWorker<HeightsSummary, HeightsRecord>(
      record, std::function<HeightsSummary(const HeightsRecord&)>(summarise), token);
  record.heights.assign(3, 100.0f);  // the worker has its own copy
  const HeightsSummary summary = runTask(std::move(task));
  // 1.5 + 2.5 + 4 = 8 is exact in binary, so equality is fine; the overwritten record would give
  // 300.
  EXPECT_EQ(summary.total, 8.0);
  EXPECT_EQ(summary.up, neutralSceneLighting.lightUp);
  EXPECT_NE(summary.computedOn, std::this_thread::get_id());
  EXPECT_EQ(token->cancelCallbackCount(), 0u);
}

TEST(TerrainRefreshWorker, FailuresOfTheWorkerKeepTheirReasonAndLeaveNoCallback) {
  struct Case {
    const char* name;
    platform::Worker::Handler entry;
    TerrainWorkerError::Kind kind;
    std::string text;
  };
  // An exception and a posted pair both end as remote errors, with the exception's text or the
  // pair's first element as the message. An empty array counts as no data at all and gets a kind
  // of its own.
  const Case cases[] = {
      {"the computation threw", [](const json&, platform::WorkerPort&) { throw std::runtime_error("no grid"); },
       TerrainWorkerError::Kind::remote, "no grid"},
      {"an error report",
       [](const json&, platform::WorkerPort& port) {
         port.post({"bad cell", "at row 3"});
       },
       TerrainWorkerError::Kind::remote, "bad cell"},
      {"an empty reply", [](const json&, platform::WorkerPort& port) { port.post(json::array()); },
       TerrainWorkerError::Kind::exitedWithoutData, "Terrain worker exited without data"},
  };
  for (const Case& c : cases) {
    // A new token for each case, so that the callback count below belongs to this run alone.
    auto token = std::make_shared<TerrainBuildToken>();
    const std::optional<TerrainWorkerError> error =
        failureOf<TerrainWorkerError>(runTerrainRefreshWorker(c.entry, token));
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->kind(), c.kind) << c.name;
    EXPECT_EQ(error->what(), c.text) << c.name;
    EXPECT_EQ(token->cancelCallbackCount(), 0u) << c.name;
  }
  // The stack text of a report travels with it.
  auto token = std::make_shared<TerrainBuildToken>();
  const auto reported = failureOf<TerrainWorkerError>(runTerrainRefreshWorker(
      [](const json&, platform::WorkerPort& port) {
        port.post({"bad cell", "at row 3"});
      },
      token));
  ASSERT_TRUE(reported);
  EXPECT_EQ(reported->stackText(), "at row 3");
}

TEST(TerrainRefreshWorker, AFailedStartIsPassedOnAfterTheCleanUp) {
  auto token = std::make_shared<TerrainBuildToken>();
  const TerrainWorkerStarter failing = [](const std::string& name,
                                          platform::Worker::Handler) -> std::unique_ptr<platform::Worker> {
    // The name goes into the message so that the check below also proves which name the starter
    // was given.
    throw std::runtime_error("no thread for " + name);
  };
  const auto error =
      failureOf<std::runtime_error>(runTerrainRefreshWorker([](const json&, platform::WorkerPort&) {}, token, failing));
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "no thread for terrain-refresh");
  EXPECT_EQ(token->cancelCallbackCount(), 0u);
}

TEST(TerrainRefreshWorker, ACancelledTokenStartsNoWorker) {
  auto token = std::make_shared<TerrainBuildToken>();
  // Cancelled before the run is requested, so the run has to look at the token's state and not
  // only wait for a callback.
  cancelTerrainMeshBuild(*token);
  int started = 0;
  // Counts and then starts a real thread, so a start that should not happen would show in the
  // count.
  const TerrainWorkerStarter counting = [&](const std::string& name, platform::Worker::Handler handler) {
    ++started;
    return startTerrainWorkerThread(name, std::move(handler));
  };
  EXPECT_TRUE(failureOf<TerrainBuildCancelled>(
      runTerrainRefreshWorker([](const json&, platform::WorkerPort&) {}, token, counting)));
  EXPECT_EQ(started, 0);
}

TEST(TerrainRefreshWorker, CancellingWhileItComputesEndsTheRunAtOnce) {
  // Only shared state: the killed thread may outlive the test's frame.
  struct Gate {
    std::atomic<bool> started = false;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> finished;
  };
  auto gate = std::make_shared<Gate>();
  // Taken before the computation can start; the promise itself is fulfilled on the worker's
  // thread.
  std::future<void> finished = gate->finished.get_future();
  auto token = std::make_shared<TerrainBuildToken>();
  auto outcome = std::make_shared<testing::detail::TaskOutcome<int>>();
  testing::detail::captureOutcome(
      spawnTerrainRefreshWorker<int, int>(7, std::function<int(const int&)>([gate](const int& v) {
                                            gate->started = true;
                                            gate->released.wait();
                                            gate->finished.set_value();
                                            return v * 6;
                                          }),
                                          token),
      outcome);
  // Without this wait the cancellation could come before the computation had begun, which would be
  // a different case.
  ASSERT_TRUE(runLoopUntil([&] { return gate->started.load(); }));

  cancelTerrainMeshBuild(*token);
  // Ended by the cancellation itself, the computation still running.
  ASSERT_TRUE(outcome->done);
  EXPECT_THROW(std::rethrow_exception(outcome->error), TerrainBuildCancelled);
  EXPECT_EQ(token->cancelCallbackCount(), 0u);
  cancelTerrainMeshBuild(*token);  // a second cancellation finds nothing left to do

  gate->release.set_value();
  // The promise is fulfilled before the function returns its 42, so the reply may still be on its
  // way; the loop then runs for a while to give it time to arrive.
  finished.wait();
  testing::runLoopFor(std::chrono::milliseconds(30));  // its late reply reaches no one
  EXPECT_FALSE(outcome->value);
}

}  // namespace
}  // namespace orvane::viewfinder
