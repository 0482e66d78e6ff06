#include "common/state/coalesced_notifier.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/microtask_queue.h"
#include "support/uncaught_error_capture.h"

namespace orvane::common {
namespace {

using platform::drainMicrotasks;
using platform::ListenerHandle;

TEST(CoalescedNotifier, ABurstOfReportsIsOneDelivery) {
  CoalescedNotifier notifier;
  int calls = 0;
  auto handle = notifier.addListener([&] { ++calls; });
  notifier.notifyChanged();
  notifier.notifyChanged();
  notifier.notifyChanged();
  EXPECT_EQ(notifier.requestedRevision(), 1);
  EXPECT_EQ(notifier.deliveredRevision(), 0);
  EXPECT_EQ(calls, 0) << "delivery waits for the microtask";
  drainMicrotasks();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(notifier.deliveredRevision(), 1);
  EXPECT_EQ(notifier.requestedRevision(), 1);
}

TEST(CoalescedNotifier, AReportDuringADeliveryCausesExactlyOneMore) {
  CoalescedNotifier notifier;
  int calls = 0;
  auto handle = notifier.addListener([&] {
    if (++calls == 1) {
      notifier.notifyChanged();
      notifier.notifyChanged();
    }
  });
  notifier.notifyChanged();
  drainMicrotasks();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(notifier.deliveredRevision(), 2);
}

TEST(CoalescedNotifier, ListenerRemovedDuringDeliveryIsStillCalledThenNotAgain) {
  CoalescedNotifier notifier;
  std::vector<std::string> calls;
  ListenerHandle second;
  auto first = notifier.addListener([&] {
    calls.push_back("first");
    second.remove();
  });
  second = notifier.addListener([&] { calls.push_back("second"); });
  ListenerHandle added;
  auto third = notifier.addListener([&] {
    calls.push_back("third");
    if (!added.active()) added = notifier.addListener([&] { calls.push_back("late"); });
  });
  notifier.notifyChanged();
  drainMicrotasks();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
  calls.clear();
  notifier.notifyChanged();
  drainMicrotasks();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "late"}));
}

TEST(CoalescedNotifier, AThrowingListenerEndsTheDeliveryAndIsReported) {
  testing::UncaughtErrorCapture errors;
  CoalescedNotifier notifier;
  int after = 0;
  auto a = notifier.addListener([] { throw std::runtime_error("view failed"); });
  auto b = notifier.addListener([&] { ++after; });
  notifier.notifyChanged();
  drainMicrotasks();
  EXPECT_EQ(after, 0);
  ASSERT_EQ(errors.messages().size(), 1u);
  EXPECT_EQ(errors.messages()[0], "view failed");
  EXPECT_EQ(notifier.deliveredRevision(), 1);
  EXPECT_EQ(notifier.requestedRevision(), 1);
}

TEST(CoalescedNotifier, APendingDeliveryOfADestroyedNotifierDoesNothing) {
  int calls = 0;
  {
    CoalescedNotifier notifier;
    auto handle = notifier.addListener([&] { ++calls; });
    handle.release();
    notifier.notifyChanged();
  }
  drainMicrotasks();
  EXPECT_EQ(calls, 0);
}

TEST(CoalescedNotifier, MergedListenablesShareOneCallback) {
  CoalescedNotifier a;
  CoalescedNotifier b;
  int calls = 0;
  auto handle = platform::listenToAll({&a, &b}, [&] { ++calls; });
  a.notifyChanged();
  b.notifyChanged();
  drainMicrotasks();
  EXPECT_EQ(calls, 2);
  handle.remove();
  a.notifyChanged();
  drainMicrotasks();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(a.hasListeners());
}

}  // namespace
}  // namespace orvane::common
