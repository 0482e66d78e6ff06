/*
 * Exercises the process-wide cache of transit searches and the runner that puts a time limit on a
 * search. A lookup by key either joins the entry already there, running or finished, or starts the
 * given job; four entries are kept and a failed one is removed so that its key can run again. Jobs
 * gated by a completer let a test hold a search open while other keys come and go. The runner
 * hands its job a stop token, which is triggered when the limit passes.
 */
#include "aerospace/station_transits/transit_search_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::runTask;

// The number of windows serves as a mark that tells which job a result came from.
TransitSearchResult resultWithWindows(std::size_t count) {
  TransitSearchResult result;
  result.commonWindows.resize(count);
  return result;
}

// Starts a wait for the key and keeps what it ends with.
struct Waiter {
  // Shared with the capture, which may still write the outcome after this object has gone.
  std::shared_ptr<testing::detail::TaskOutcome<TransitSearchResult>> outcome =
      std::make_shared<testing::detail::TaskOutcome<TransitSearchResult>>();
  Waiter(TransitSearchCache& cache, std::string key, TransitSearchCache::Job job) {
    testing::detail::captureOutcome(cache.cachedSearchFuture(std::move(key), std::move(job)), outcome);
  }
};

class TransitSearchCacheTest : public ::testing::Test {
 protected:
  // The cache is a singleton, so entries would otherwise pass between tests; it is emptied on both
  // sides of each one.
  void SetUp() override { cache().resetForTesting(); }
  void TearDown() override { cache().resetForTesting(); }
  static TransitSearchCache& cache() { return TransitSearchCache::instance(); }
};

TEST_F(TransitSearchCacheTest, TwoSearchesWithOneKeyShareOneJobAndTheResultIsKept) {
  platform::Completer<TransitSearchResult> gate;
  int calls = 0;
  // Counts its starts and then waits on the gate, so both requests arrive while the first job is
  // still running.
  const auto job = [&]() -> QCoro::Task<TransitSearchResult> {
    ++calls;
    co_return co_await gate;
  };
  Waiter first(cache(), "k", job);
  Waiter second(cache(), "k", job);
  // One call already, before the gate opens: the first request starts the job at once and the
  // second joins it.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(cache().peekSearchResult("k")) << "still running";
  gate.complete(resultWithWindows(2));
  ASSERT_TRUE(testing::runLoopUntil([&] { return first.outcome->done && second.outcome->done; }));
  EXPECT_EQ(first.outcome->value->commonWindows.size(), 2u);
  EXPECT_EQ(second.outcome->value->commonWindows.size(), 2u);
  ASSERT_TRUE(cache().peekSearchResult("k"));
  EXPECT_EQ(cache().peekSearchResult("k")->commonWindows.size(), 2u);
  // A finished entry answers without a new job.
  EXPECT_EQ(runTask(cache().cachedSearchFuture("k", job)).commonWindows.size(), 2u);
  EXPECT_EQ(calls, 1);
}

// k1 to k4 fill the cache; adding k5 pushes out k1, the first one in, and the rest keep their
// order.
TEST_F(TransitSearchCacheTest, AFifthKeyEvictsTheOldest) {
  for (int i = 1; i <= 5; ++i) {
    runTask(cache().cachedSearchFuture("k" + std::to_string(i), [i]() -> QCoro::Task<TransitSearchResult> {
      co_return resultWithWindows(static_cast<std::size_t>(i));
    }));
  }
  EXPECT_EQ(cache().keys(), (std::vector<std::string>{"k2", "k3", "k4", "k5"}));
  EXPECT_FALSE(cache().peekSearchResult("k1"));
  EXPECT_EQ(cache().peekSearchResult("k5")->commonWindows.size(), 5u);
}

TEST_F(TransitSearchCacheTest, AFailedJobIsForgottenSoItsKeyRunsAgain) {
  int calls = 0;
  const auto failing = [&]() -> QCoro::Task<TransitSearchResult> {
    ++calls;
    throw std::runtime_error("propagation failed");
    // Not reached, but a co_return makes the lambda a coroutine. The exception is then kept in the
    // task and thrown when awaited, not out of the call itself.
    co_return TransitSearchResult{};
  };
  EXPECT_THROW(runTask(cache().cachedSearchFuture("k", failing)), std::runtime_error);
  EXPECT_TRUE(cache().keys().empty());
  EXPECT_THROW(runTask(cache().cachedSearchFuture("k", failing)), std::runtime_error);
  EXPECT_EQ(calls, 2);
}

// A failing job removes its entry, but by then the key may belong to a newer job. The removal has
// to check that the entry is still its own, or it would delete a good result.
TEST_F(TransitSearchCacheTest, AJobFailingAfterItsKeyWasReplacedLeavesTheNewEntry) {
  platform::Completer<TransitSearchResult> gate;
  Waiter old(cache(), "k", [&]() -> QCoro::Task<TransitSearchResult> { co_return co_await gate; });
  // Four newer keys push "k" out; a new "k" entry follows.
  for (int i = 1; i <= 4; ++i) {
    runTask(cache().cachedSearchFuture("n" + std::to_string(i),
                                       []() -> QCoro::Task<TransitSearchResult> { co_return TransitSearchResult{}; }));
  }
  // n4 was the fifth key and pushed out the waiting "k", so this starts a second job under the
  // same key while the first is still held.
  runTask(cache().cachedSearchFuture("k", []() -> QCoro::Task<TransitSearchResult> { co_return resultWithWindows(1); }));
  // The evicted job still answers its own waiter, here with the error; eviction does not cancel
  // it.
  gate.completeError(std::make_exception_ptr(std::runtime_error("late failure")));
  ASSERT_TRUE(testing::runLoopUntil([&] { return old.outcome->done; }));
  EXPECT_TRUE(old.outcome->error);
  ASSERT_TRUE(cache().peekSearchResult("k")) << "the newer entry of the key stays";
  EXPECT_EQ(cache().peekSearchResult("k")->commonWindows.size(), 1u);
}

TEST_F(TransitSearchCacheTest, TheJobRunsInTheBackgroundWorker) {
  // No stations are given, so the search ends normally with empty lists and does not fail.
  TransitSearchRequest request;
  request.days = 1;
  const TransitSearchResult result = runTask(runSearchWithTimeout(request));
  EXPECT_TRUE(result.passGroups.empty());
  EXPECT_TRUE(result.commonWindows.empty());
  request.simultaneous = true;
  request.stations.push_back({"ISS", "not an element set", 0.109, std::nullopt});
  request.stationCount = 1;
  // The error arises inside the job and comes back with its type through the awaited task.
  EXPECT_THROW(runTask(runSearchWithTimeout(request)), TleFormatError) << "a text that does not read fails the job";
}

// A job that works until it is told to stop (or the test lets it go, so
// that a worker left running never outlives the test): past the limit the
// search fails with a time-out and its worker is stopped and ends.
TEST_F(TransitSearchCacheTest, ASearchPastItsLimitStopsItsWorker) {
  // Written by the worker and read by the test, hence atomic.
  std::atomic<bool> started = false, stopped = false, ended = false, released = false;
  const StoppableSearchJob job = [&](std::stop_token stop) {
    started = true;
    while (!stop.stop_requested() && !released) std::this_thread::yield();
    stopped = stop.stop_requested();
    ended = true;
    return TransitSearchResult{};
  };
  const auto timeout =
      testing::failureOf<platform::TimeoutError>(runSearchJobWithin(job, std::chrono::milliseconds(50)));
  ASSERT_TRUE(timeout);
  // The error carries the limit that was passed, here 50 ms.
  EXPECT_EQ(timeout->limit(), std::chrono::milliseconds(50));
  EXPECT_TRUE(testing::runLoopUntil([&] { return ended.load(); })) << "the worker runs on after the time-out";
  EXPECT_TRUE(stopped);
  // Lets the job end even if no stop request came; the wait that follows matters because the job
  // refers to these local variables.
  released = true;
  ASSERT_TRUE(testing::runLoopUntil([&] { return ended.load(); }));
  EXPECT_TRUE(started);

  // A job that ends within its limit is answered, and its token never stops.
  std::atomic<bool> stopSeen = true;
  const TransitSearchResult result = testing::runTask(runSearchJobWithin(
      [&](std::stop_token stop) {
        stopSeen = stop.stop_requested();
        return resultWithWindows(3);
      },
      std::chrono::seconds(60)));
  EXPECT_EQ(result.commonWindows.size(), 3u);
  // The flag began as true, so false shows both that the job wrote it and that no stop was
  // requested.
  EXPECT_FALSE(stopSeen);
}

// The place passed in is the fallback: (1, 2) stays without a provider, and a provider's (35, 139)
// replaces it.
TEST_F(TransitSearchCacheTest, TheSearchPlaceIsTheStationPlanningPlaceWhenOffered) {
  EXPECT_EQ(searchPlace(1, 2), (std::pair<double, double>{1, 2}));
  EXPECT_EQ(searchPlace(1, 2, [] { return std::pair<double, double>{35, 139}; }), (std::pair<double, double>{35, 139}));
}

}  // namespace
}  // namespace orvane::aerospace
