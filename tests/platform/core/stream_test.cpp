#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"
#include "platform/core/stream.h"
#include "support/uncaught_error_capture.h"

namespace orvane::platform {
namespace {

TEST(ListenerList, CallsListenersInInsertionOrderUntilTheirHandlesGo) {
  ListenerList<int> list;
  std::vector<std::string> calls;
  auto a = list.add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  auto b = list.add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  {
    auto c = list.add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    list.notify(1);
  }
  a.remove();
  a.remove();
  list.notify(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "b2"}));
  EXPECT_EQ(list.size(), 1u);
}

TEST(ListenerList, DeliveryUsesTheListenersRegisteredWhenItStarts) {
  ListenerList<> list;
  std::vector<std::string> calls;
  ListenerHandle second;
  ListenerHandle late;
  auto first = list.add([&] {
    calls.push_back("first");
    second.remove();  // removed during the delivery: skipped
    if (!late.active()) late = list.add([&] { calls.push_back("late"); });  // added: next delivery
  });
  second = list.add([&] { calls.push_back("second"); });
  list.notify();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  list.notify();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(ListenerList, AListenerMayRemoveItselfWhileRunning) {
  ListenerList<> list;
  int calls = 0;
  ListenerHandle self;
  self = list.add([&] {
    self.remove();  // destroys the registration whose callback is running
    ++calls;
  });
  list.notify();
  list.notify();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(list.empty());
}

TEST(ListenerList, HandlesOutliveTheList) {
  ListenerHandle handle;
  {
    ListenerList<> list;
    handle = list.add([] {});
  }
  EXPECT_TRUE(handle.active());
  handle.remove();
  EXPECT_FALSE(handle.active());
}

TEST(ListenerList, ReleaseKeepsTheRegistration) {
  ListenerList<> list;
  int calls = 0;
  list.add([&] { ++calls; }).release();
  list.notify();
  EXPECT_EQ(calls, 1);
}

TEST(ListenerList, ClearSkipsListenersNotReachedYet) {
  ListenerList<> list;
  std::vector<std::string> calls;
  auto a = list.add([&] {
    calls.push_back("a");
    list.clear();
  });
  auto b = list.add([&] { calls.push_back("b"); });
  list.notify();
  EXPECT_EQ(calls, std::vector<std::string>{"a"});
  EXPECT_TRUE(list.empty());
  b.remove();  // a no-op now
}

TEST(ListenerList, AThrowingListenerEndsTheDeliveryAndReachesTheCaller) {
  ListenerList<> list;
  bool laterCalled = false;
  auto a = list.add([] { throw std::runtime_error("boom"); });
  auto b = list.add([&] { laterCalled = true; });
  EXPECT_THROW(list.notify(), std::runtime_error);
  EXPECT_FALSE(laterCalled);
}

TEST(ListenerHandle, MoveAssignmentRemovesTheRegistrationItReplaces) {
  ListenerList<> list;
  int aCalls = 0;
  int bCalls = 0;
  ListenerHandle handle = list.add([&] { ++aCalls; });
  handle = list.add([&] { ++bCalls; });
  list.notify();
  EXPECT_EQ(aCalls, 0);
  EXPECT_EQ(bCalls, 1);
  ListenerHandle moved = std::move(handle);
  EXPECT_FALSE(handle.active());
  moved.remove();
  list.notify();
  EXPECT_EQ(bCalls, 1);
}

struct Recorder {
  std::vector<std::string> events;
  Subscription listen(const Stream<int>& stream, const std::string& name) {
    return stream.listen([this, name](const int& v) { events.push_back(name + ":" + std::to_string(v)); },
                         [this, name](std::exception_ptr e) { events.push_back(name + ":error " + describeError(e)); },
                         [this, name] { events.push_back(name + ":done"); });
  }
};

TEST(Stream, DeliversDataErrorsAndTheEndToEveryListener) {
  Stream<int> stream;
  Recorder r;
  auto a = r.listen(stream, "a");
  auto b = r.listen(stream, "b");
  stream.add(1);
  stream.addError(std::make_exception_ptr(std::runtime_error("bad")));
  stream.close();
  stream.close();
  EXPECT_EQ(r.events, (std::vector<std::string>{"a:1", "b:1", "a:error bad", "b:error bad", "a:done", "b:done"}));
  EXPECT_THROW(stream.add(2), std::logic_error);
  EXPECT_THROW(stream.addError(nullptr), std::logic_error);
  EXPECT_TRUE(stream.isClosed());
  EXPECT_FALSE(stream.hasListener());
}

TEST(Stream, ListeningOnAClosedStreamEndsAtOnce) {
  Stream<int> stream;
  stream.close();
  Recorder r;
  auto s = r.listen(stream, "late");
  EXPECT_EQ(r.events, std::vector<std::string>{"late:done"});
  EXPECT_FALSE(s.active());
}

TEST(Stream, AnErrorWithoutOnErrorIsReported) {
  testing::UncaughtErrorCapture uncaught;
  Stream<int> stream;
  auto s = stream.listen([](const int&) {});
  stream.addError(std::make_exception_ptr(std::runtime_error("nobody handles this")));
  EXPECT_EQ(uncaught.messages(), std::vector<std::string>{"nobody handles this"});
}

TEST(Stream, OnListenAndOnCancelFollowTheFirstAndLastListener) {
  Stream<int> stream;
  std::vector<std::string> calls;
  stream.setOnListen([&] { calls.push_back("listen"); });
  stream.setOnCancel([&] { calls.push_back("cancel"); });
  auto a = stream.listen([](const int&) {});
  auto b = stream.listen([](const int&) {});
  a.remove();
  b.remove();
  auto c = stream.listen([](const int&) {});
  stream.close();
  c.remove();  // the stream ended: nothing to stop
  EXPECT_EQ(calls, (std::vector<std::string>{"listen", "cancel", "listen"}));
}

TEST(Stream, AThrowingListenerIsReportedAndTheOthersStillGetTheEvent) {
  testing::UncaughtErrorCapture uncaught;
  Stream<int> stream;
  Recorder r;
  auto thrower = stream.listen([](const int&) { throw std::runtime_error("listener broke"); });
  auto a = r.listen(stream, "a");
  EXPECT_NO_THROW(stream.add(7));
  EXPECT_EQ(r.events, std::vector<std::string>{"a:7"});
  EXPECT_EQ(uncaught.messages(), std::vector<std::string>{"listener broke"});
}

TEST(Stream, NoListenerGetsDataAfterItsEnd) {
  // The first listener closes the stream while the value is being delivered;
  // the second gets the end, and must not get the value after it.
  Stream<int> stream;
  Recorder r;
  auto closer = stream.listen([&](const int&) { stream.close(); });
  auto b = r.listen(stream, "b");
  stream.add(1);
  EXPECT_EQ(r.events, std::vector<std::string>{"b:done"});
}

TEST(Stream, ClosingReleasesTheListeners) {
  // A listener that holds its own stream would otherwise keep the stream's
  // state alive for ever.
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  Stream<int> stream;
  auto s = stream.listen([stream, token](const int&) {});
  token.reset();
  stream.close();
  EXPECT_TRUE(watch.expired());
}

TEST(Stream, AListenerMayDropTheLastCopyOfTheStreamWhileItEnds) {
  auto stream = std::make_unique<Stream<int>>();
  bool done = false;
  auto s = stream->listen([](const int&) {}, {}, [&] {
    done = true;
    stream.reset();
  });
  Stream<int>* raw = stream.get();
  raw->close();
  EXPECT_TRUE(done);
  EXPECT_EQ(stream, nullptr);
}

}  // namespace
}  // namespace orvane::platform
