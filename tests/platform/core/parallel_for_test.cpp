/*
 * Checks that parallelFor runs each index once, can finish on the calling thread alone, and passes
 * on an item's exception only after the started items have ended. Items may run on several threads
 * at once, so what they share is atomic or guarded by a mutex. Where the order of events matters,
 * a condition variable forces it instead of a sleep.
 */
#include "platform/core/parallel_for.h"

#include <gtest/gtest.h>

#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace orvane::platform {
namespace {

TEST(ParallelFor, RunsEveryItemOnceAcrossThreads) {
  for (const int count : {0, 1, 2, 7, 64}) {
    SCOPED_TRACE(count);
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
    std::mutex mutex;
    std::set<std::thread::id> threads;
    parallelFor(count, [&](int i) {
      runs[static_cast<std::size_t>(i)].fetch_add(1);
      std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
    });
    for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
    // A single item must run on the caller, not on a pool thread.
    if (count == 1) EXPECT_EQ(threads, std::set{std::this_thread::get_id()});
  }
}

TEST(ParallelFor, CompletesWhenEveryPoolThreadIsBusy) {
  // Each pool thread held until the call has returned: the caller alone
  // must run all the items.
  QThreadPool* pool = QThreadPool::globalInstance();
  std::mutex mutex;
  std::condition_variable changed;
  int holding = 0;
  bool release = false;
  const int threads = pool->maxThreadCount();
  for (int i = 0; i < threads; ++i) {
    pool->start([&] {
      std::unique_lock lock(mutex);
      ++holding;
      changed.notify_all();
      changed.wait(lock, [&] { return release; });
    });
  }
  {
    std::unique_lock lock(mutex);
    // Without this wait a pool thread could still be free to take items, and the unguarded
    // push_back below would race.
    changed.wait(lock, [&] { return holding == threads; });
  }
  std::vector<int> ran;
  parallelFor(5, [&](int i) { ran.push_back(i); });  // only this thread runs them
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  changed.notify_all();
  // The pool tasks use this function's locals by reference, so they must end before it returns.
  pool->waitForDone();
}

TEST(ParallelFor, PassesOnAFailureOnceTheStartedItemsHaveEnded) {
  // Items after the failing one that were already started hold until it has
  // thrown; the call must still wait for them before rethrowing.
  std::mutex mutex;
  std::condition_variable changed;
  bool thrown = false;
  int started = 0;
  int ended = 0;
  EXPECT_THROW(parallelFor(40,
                           [&](int i) {
                             std::unique_lock lock(mutex);
                             ++started;
                             if (i == 3) {
                               thrown = true;
                               changed.notify_all();
                               // The failing item takes itself out of the count, so started equals
                               // ended only if all the others ran through.
                               --started;
                               throw std::runtime_error("item 3");
                             }
                             // The wait gives up the mutex, which lets item 3 lock it and throw.
                             if (i > 3) changed.wait(lock, [&] { return thrown; });
                             ++ended;
                           }),
               std::runtime_error);
  std::lock_guard lock(mutex);
  EXPECT_EQ(ended, started);
  EXPECT_GE(ended, 3);
}

}  // namespace
}  // namespace orvane::platform
