/*
 * Exercises the single-use handle that runs a corridor site search on a worker thread and gives
 * one answer to the waiting coroutine: a result, none after a cancel or close, or a
 * CorridorSiteWorkerFailed. Small entries passed to spawnCorridorWorker stand in for the search,
 * and some wait at a gate so that the test can act on the handle meanwhile. The last test passes
 * no entry and so runs the default search.
 */
#include "aerospace/corridors/corridor_site_worker.h"

#include <QThreadPool>
#include <atomic>
#include <future>
#include <memory>

#include <gtest/gtest.h>

#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using testing::failureOf;
using testing::runLoopUntil;
using testing::runTask;

TransitSiteSearchResult resultWithSegments(int segments) {
  TransitSiteSearchResult result;
  result.segmentCount = segments;
  return result;
}

// A worker entry that waits on the test before it replies, so the test can
// act while the search "runs".
class GatedEntry {
 public:
  // Opens the gate even when a failed ASSERT leaves the test early, so that no pool thread stays
  // blocked.
  ~GatedEntry() { open(); }
  // Both a test and the destructor may call this; the exchange lets only the first reach
  // set_value, which would throw the second time.
  void open() {
    if (!opened_.exchange(true)) gate_.set_value();
  }
  bool started() const { return started_->load(); }
  // The returned entry copies the shared future and the shared flag instead of capturing this, so
  // a worker may still finish after the GatedEntry is gone.
  CorridorSiteWorkerEntry entry(TransitSiteSearchResult result) {
    return [gate = gate_future_, started = started_, result](const TransitSiteSearchRequest&,
                                                              const CorridorSiteReply& reply) {
      started->store(true);
      gate.wait();
      reply(result);
    };
  }

 private:
  std::promise<void> gate_;
  // Initialised from gate_, which therefore has to be declared before it.
  std::shared_future<void> gate_future_ = gate_.get_future().share();
  std::atomic<bool> opened_{false};
  std::shared_ptr<std::atomic<bool>> started_ = std::make_shared<std::atomic<bool>>(false);
};

// An empty reply, an exception and a return without any reply all count as failure. In the last
// row the reply of 3 segments comes before the exception, so the result stands.
TEST(CorridorSiteWorker, TheFirstMessageDecidesAndClosesTheHandle) {
  struct Case {
    const char* name;
    CorridorSiteWorkerEntry entry;
    bool succeeds;
  };
  const Case cases[] = {
      {"a result", [](const TransitSiteSearchRequest&, const CorridorSiteReply& reply) { reply(resultWithSegments(7)); },
       true},
      {"false: the search threw",
       [](const TransitSiteSearchRequest&, const CorridorSiteReply& reply) { reply(std::nullopt); }, false},
      {"an error notice", [](const TransitSiteSearchRequest&, const CorridorSiteReply&) { throw std::runtime_error("x"); },
       false},
      {"an exit notice without a result", [](const TransitSiteSearchRequest&, const CorridorSiteReply&) {}, false},
      {"a result, then an error notice",
       [](const TransitSiteSearchRequest&, const CorridorSiteReply& reply) {
         reply(resultWithSegments(3));
         throw std::runtime_error("late");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto handle = createCorridorSiteWorker();
    EXPECT_FALSE(handle->closed());
    if (c.succeeds) {
      const auto result = runTask(spawnCorridorWorker(handle, {}, c.entry));
      ASSERT_TRUE(result.has_value());
      EXPECT_GT(result->segmentCount, 0);
    } else {
      const auto error = failureOf<CorridorSiteWorkerFailed>(spawnCorridorWorker(handle, {}, c.entry));
      ASSERT_TRUE(error.has_value());
      EXPECT_STREQ(error->what(), "Corridor site worker failed");
    }
    EXPECT_TRUE(handle->closed());
    EXPECT_FALSE(handle->hasWorker());
  }
}

TEST(CorridorSiteWorker, CancellingWhileTheSearchRunsAnswersNoneAtOnceAndDropsTheLateReply) {
  GatedEntry gated;
  auto handle = createCorridorSiteWorker();
  // The outer optional is empty until the coroutine has an answer; the inner one is empty when
  // that answer is none.
  std::optional<std::optional<TransitSiteSearchResult>> outcome;
  // Everything is passed as a parameter because the lambda object is gone after this statement,
  // while the suspended coroutine lives on.
  auto waiting = [](std::shared_ptr<CorridorSiteWorker> h, CorridorSiteWorkerEntry entry,
                    std::optional<std::optional<TransitSiteSearchResult>>& out) -> QCoro::Task<> {
    out = co_await spawnCorridorWorker(std::move(h), {}, std::move(entry));
  }(handle, gated.entry(resultWithSegments(5)), outcome);
  ASSERT_TRUE(runLoopUntil([&] { return gated.started(); }));
  EXPECT_TRUE(handle->hasWorker());

  cancelCorridorSiteWorker(*handle);
  // No event loop runs between the cancel and this check, so the cancel itself must resume the
  // waiting coroutine.
  ASSERT_TRUE(outcome.has_value());
  EXPECT_FALSE(outcome->has_value());
  EXPECT_TRUE(handle->closed());
  EXPECT_FALSE(handle->hasWorker());

  gated.open();
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  EXPECT_FALSE(outcome->has_value());
  runTask(std::move(waiting));
}

TEST(CorridorSiteWorker, AHandleCancelledBeforeItsSpawnNeverRunsTheSearch) {
  GatedEntry gated;
  // Opened beforehand so that a search started by mistake would end and be seen in started()
  // rather than hang waitForDone.
  gated.open();
  auto handle = createCorridorSiteWorker();
  cancelCorridorSiteWorker(*handle);
  cancelCorridorSiteWorker(*handle);  // a second cancel changes nothing
  EXPECT_FALSE(runTask(spawnCorridorWorker(handle, {}, gated.entry(resultWithSegments(1)))).has_value());
  QThreadPool::globalInstance()->waitForDone();
  EXPECT_FALSE(gated.started());
  EXPECT_FALSE(handle->hasWorker());
}

TEST(CorridorSiteWorker, AClosedHandleAnswersNoneSoThatNoRunWaitsForEver) {
  GatedEntry gated;
  auto handle = createCorridorSiteWorker();
  auto spawned = spawnCorridorWorker(handle, {}, gated.entry(resultWithSegments(2)));
  ASSERT_TRUE(runLoopUntil([&] { return gated.started(); }));
  closeCorridorSiteWorker(*handle);
  // The gate is still shut here, so the answer cannot come from the search; the gate opens when
  // gated is destroyed.
  EXPECT_FALSE(runTask(std::move(spawned)).has_value());
}

TEST(CorridorSiteWorker, AHandleSpawnsOnce) {
  auto handle = createCorridorSiteWorker();
  const CorridorSiteWorkerEntry entry = [](const TransitSiteSearchRequest&, const CorridorSiteReply& reply) {
    reply(resultWithSegments(1));
  };
  runTask(spawnCorridorWorker(handle, {}, entry));
  // A finished search does not free the handle for another, so each search needs a new one. Reuse
  // throws logic_error, apart from the failure type of a search.
  EXPECT_THROW(runTask(spawnCorridorWorker(handle, {}, entry)), std::logic_error);
}

TEST(CorridorSiteWorker, TheSearchEntryRepliesTheSearchResult) {
  // A truncated analysis cannot be searched: the empty result, as a result.
  auto site = std::make_shared<CorridorSiteResult>();
  site->truncated = true;
  TransitSiteSearchRequest request;
  request.siteResult = site;
  const auto result = runTask(spawnCorridorWorker(createCorridorSiteWorker(), request));
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->candidates.empty());
  EXPECT_EQ(result->segmentCount, 0);
}

}  // namespace
}  // namespace orvane::aerospace
