/*
 * Checks two small helpers: one notifies through a weak pointer and reports whether the notifier
 * was still there, the other is a task that is finished as soon as it is made. Listener calls are
 * deferred to the microtask queue, so they show up only after a drain.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/state/coalesced_notifier.h"
#include "common/state/ignore_async.h"
#include "common/state/notify_unless_disposed.h"
#include "platform/core/microtask_queue.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

TEST(NotifyUnlessDisposedTest, NotifiesALiveNotifierAndSkipsAGoneOne) {
  auto notifier = std::make_shared<CoalescedNotifier>();
  int calls = 0;
  auto listening = notifier->addListener([&] { ++calls; });
  const std::weak_ptr<CoalescedNotifier> weak = notifier;

  EXPECT_TRUE(notifyUnlessDisposed(weak));
  platform::drainMicrotasks();
  EXPECT_EQ(calls, 1);

  // A change reported after the owner let go (an async step finishing late).
  EXPECT_TRUE(notifyUnlessDisposed(weak));
  // Drops the sole owner while a notification is still queued. The drain below must not deliver
  // it, so the count stays at 1.
  notifier.reset();
  EXPECT_FALSE(notifyUnlessDisposed(weak));
  platform::drainMicrotasks();
  EXPECT_EQ(calls, 1);
}

TEST(IgnoreAsyncTest, CompletesAtOnce) {
  QCoro::Task<> task = ignoreAsync();
  EXPECT_TRUE(task.isReady());
  orvane::testing::runTask(std::move(task));
}

}  // namespace
}  // namespace orvane::common
