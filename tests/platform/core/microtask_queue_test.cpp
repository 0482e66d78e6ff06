#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/microtask_queue.h"
#include "support/async_test_helpers.h"
#include "support/uncaught_error_capture.h"

namespace orvane::platform {
namespace {

using testing::runLoopUntil;

// Counts the queued calls the application object receives while it lives:
// the drain rides on one. Other objects' events (a finished future of an
// earlier test, say) are not counted.
class EventCounter : public QObject {
 public:
  EventCounter() { QCoreApplication::instance()->installEventFilter(this); }
  ~EventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (receiver == QCoreApplication::instance() && event->type() == QEvent::MetaCall) ++count;
    return false;
  }
};

TEST(Microtasks, RunFirstInFirstOutWithNestedOnesAfterThoseAlreadyQueued) {
  std::vector<std::string> order;
  scheduleMicrotask([&] {
    order.push_back("a");
    scheduleMicrotask([&] {
      order.push_back("a.1");
      scheduleMicrotask([&] { order.push_back("a.1.1"); });
    });
    scheduleMicrotask([&] { order.push_back("a.2"); });
  });
  scheduleMicrotask([&] { order.push_back("b"); });
  // Posted after the drain: it runs only once the drain, nested microtasks
  // included, is over.
  bool markerRan = false;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [&] {
        order.push_back("next event");
        markerRan = true;
      },
      Qt::QueuedConnection);
  ASSERT_TRUE(runLoopUntil([&] { return markerRan; }));
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a.1", "a.2", "a.1.1", "next event"}));
}

TEST(Microtasks, ManyMicrotasksShareOnePostedEvent) {
  QCoreApplication::sendPostedEvents();
  int ran = 0;
  EventCounter events;
  for (int i = 0; i < 100; ++i) scheduleMicrotask([&] { ++ran; });
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(ran, 100);
  EXPECT_EQ(events.count, 1);
}

TEST(Microtasks, AThrowingMicrotaskIsReportedAndTheDrainGoesOn) {
  testing::UncaughtErrorCapture uncaught;
  std::vector<std::string> order;
  scheduleMicrotask([&] { order.push_back("before"); });
  scheduleMicrotask([] { throw std::runtime_error("microtask failed"); });
  scheduleMicrotask([] { throw 42; });
  scheduleMicrotask([&] { order.push_back("after"); });
  drainMicrotasks();
  EXPECT_EQ(order, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(uncaught.messages(), (std::vector<std::string>{"microtask failed", "unknown error"}));
}

TEST(Microtasks, NeverRunInsideAnotherMicrotask) {
  // Neither an explicit drain nor a nested event loop inside a microtask may
  // start the next one. The outer microtask runs in an explicit drain, so the
  // drain event posted for it is still waiting when the nested loop spins.
  std::vector<std::string> order;
  scheduleMicrotask([&] {
    order.push_back("outer start");
    scheduleMicrotask([&] { order.push_back("inner"); });
    drainMicrotasks();
    QCoreApplication::processEvents();
    order.push_back("outer end");
  });
  drainMicrotasks();
  EXPECT_EQ(order, (std::vector<std::string>{"outer start", "outer end", "inner"}));
  // Later microtasks get a drain of their own again.
  scheduleMicrotask([&] { order.push_back("later"); });
  ASSERT_TRUE(runLoopUntil([&] { return order.size() == 4; }));
}

TEST(Microtasks, DrainRunsQueuedWorkWithoutTheLoop) {
  int ran = 0;
  scheduleMicrotask([&] { ++ran; });
  drainMicrotasks();
  EXPECT_EQ(ran, 1);
  // The drain event still posted finds nothing left to run.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(ran, 1);
  scheduleMicrotask([&] { ++ran; });
  ASSERT_TRUE(runLoopUntil([&] { return ran == 2; }));
}

TEST(Microtasks, SchedulingOffTheUiThreadIsRefused) {
  std::string error;
  std::thread other([&] {
    try {
      scheduleMicrotask([] {});
    } catch (const std::logic_error& e) {
      error = e.what();
    }
  });
  other.join();
  EXPECT_EQ(error, "scheduleMicrotask called outside the UI thread");
}

}  // namespace
}  // namespace orvane::platform
