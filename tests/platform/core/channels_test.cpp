/*
 * Checks the messages that pass between an application side and a host side living in one process
 * and joined by ChannelRegistry. Method calls go either way, arrive on a later loop turn and are
 * answered by a coroutine handler. Events start with a listen message to the host's StreamHandler,
 * which receives an EventSink and pushes data, errors or the end through it to the stream's
 * listeners. The registry outlives each test, so the fixture notes the names registered through it
 * and clears them afterwards. One table of failures serves method calls, app calls and stream
 * listens, as all three report errors alike.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <chrono>
#include <exception>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/channel_registry.h"
#include "platform/core/event_channel.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "support/uncaught_error_capture.h"

namespace orvane::platform {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// A host source for event channel tests: records what the host saw and keeps
// the sink of the latest session.
struct FakeSource {
  int listens = 0;
  int cancels = 0;
  std::vector<json> listenArgs;
  std::vector<json> cancelArgs;
  EventSink sink;

  // Both callbacks hold a pointer to this object, so it must stay in place while the handler is
  // registered. Each listen overwrites `sink`; a test that needs the sink of an earlier session
  // has to copy it first.
  StreamHandler handler() {
    return {[this](const json& args, EventSink s) {
              ++listens;
              listenArgs.push_back(args);
              sink = s;
            },
            [this](const json& args) {
              ++cancels;
              cancelArgs.push_back(args);
            }};
  }
};

// Handlers registered by a test are removed after it, so that tests run in one
// process do not see each other's channels. What handlers record lives in
// the fixture: messages still queued when a test body ends
// (the cancel of a dropped subscription) are delivered in TearDown, while it
// is still alive.
class Channels : public ::testing::Test {
 protected:
  void TearDown() override {
    // Deliver what is queued before clearing, so that a late cancel still meets the handler the
    // test registered.
    QCoreApplication::sendPostedEvents();
    for (const auto& name : hostChannels_) {
      // The set does not record which kind of handler a name had, so both are cleared; an empty
      // handler removes the entry.
      ChannelRegistry::instance().setMethodHandler(name, {});
      ChannelRegistry::instance().setStreamHandler(name, {});
    }
    for (const auto& name : appChannels_) MethodChannel(name).setMethodCallHandler({});
  }

  // Registering a name again replaces its handler, and the set still holds the name once. Tests
  // should register through these helpers, since TearDown clears only the names noted here.
  void onHost(const std::string& channel, MethodHandler handler) {
    hostChannels_.insert(channel);
    ChannelRegistry::instance().setMethodHandler(channel, std::move(handler));
  }
  void onHostStream(const std::string& channel, StreamHandler handler) {
    hostChannels_.insert(channel);
    ChannelRegistry::instance().setStreamHandler(channel, std::move(handler));
  }
  void onApp(const std::string& channel, MethodHandler handler) {
    appChannels_.insert(channel);
    MethodChannel(channel).setMethodCallHandler(std::move(handler));
  }

  FakeSource source;

 private:
  std::set<std::string> hostChannels_;
  std::set<std::string> appChannels_;
};

// Sends back all it was given plus a side tag, so a test can tell which direction's handler ran
// and whether the arguments arrived intact.
MethodHandler echo(std::string side) {
  return [side](const std::string& method, const json& args) -> QCoro::Task<json> {
    co_return json{{"side", side}, {"method", method}, {"args", args}};
  };
}

// How a handler fails: inside its coroutine after a suspension, or by throwing
// before it returns a task at all.
enum class ThrowPoint { insideCoroutine, whenCalled };

MethodHandler failing(std::function<void()> fail, ThrowPoint point) {
  if (point == ThrowPoint::insideCoroutine) {
    // `fail` is a capture read after the suspension, and captures live in the closure, not in the
    // coroutine frame. The registered handler must therefore stay alive until the call has ended.
    return [fail](const std::string&, const json&) -> QCoro::Task<json> {
      co_await QCoro::sleepFor(std::chrono::milliseconds(0));  // resumes on a later loop turn
      fail();
      co_return json();
    };
  }
  // Without a co_ keyword this is an ordinary function that returns a task, so fail() throws
  // straight out of the call. The throw below it is reached only if fail() returns, and spares the
  // function a return value.
  return [fail](const std::string&, const json&) -> QCoro::Task<json> {
    fail();
    throw std::logic_error("the failure did not throw");
  };
}

struct FailureCase {
  const char* name;
  std::function<void()> fail;
  // What the caller receives: a MissingPluginError when code is empty, else a
  // PlatformError with this code, message and details.
  std::string code;
  std::string message;
  json details;
};

// The last two cases are easily confused. NotImplemented means that the handler does not know the
// method, so the caller sees a missing plug-in for its own channel. A MissingPluginError from a
// call made inside the handler names another channel; it arrives as a PlatformError with code
// "error" and the original text, so the caller does not take its own channel for missing.
const std::vector<FailureCase>& failureCases() {
  static const std::vector<FailureCase> cases{
      {"platform error passes as it is",
       [] { throw PlatformError("removed", "device was unplugged", {{"port", "usb:001,004"}}); }, "removed",
       "device was unplugged", {{"port", "usb:001,004"}}},
      {"other exception becomes code error", [] { throw std::runtime_error("disk full"); }, "error", "disk full",
       nullptr},
      {"not an std::exception", [] { throw 42; }, "error", "unknown error", nullptr},
      {"not implemented", [] { throw NotImplemented(); }, "", "", nullptr},
      {"a missing plug-in behind the handler is the handler's failure",
       [] { throw MissingPluginError("inner", "test/other"); }, "error",
       "No implementation found for method inner on channel test/other", nullptr},
  };
  return cases;
}

// Runs the call and compares what it throws with the case. The method and channel are those of the
// outer call, and are checked only for a missing plug-in, because a PlatformError is compared by
// code, message and details.
void expectFailure(const FailureCase& c, const std::string& channel, const std::string& method,
                   const std::function<json()>& call) {
  SCOPED_TRACE(c.name);
  try {
    call();
    ADD_FAILURE() << "the call succeeded";
  } catch (const MissingPluginError& e) {
    // An empty code marks a case that expects this type, so a case with a code fails here.
    EXPECT_TRUE(c.code.empty()) << e.what();
    EXPECT_EQ(e.method(), method);
    EXPECT_EQ(e.channel(), channel);
  } catch (const PlatformError& e) {
    // The reverse mix-up shows here: a case that expected a missing plug-in has an empty code,
    // which differs from any real one.
    EXPECT_EQ(e.code(), c.code);
    EXPECT_EQ(e.message(), c.message);
    EXPECT_EQ(e.details(), c.details);
  }
}

TEST(PlatformErrors, DescribeThemselves) {
  EXPECT_STREQ(PlatformError("removed", "device was unplugged").what(), "PlatformError(removed, device was unplugged)");
  // Details join the text as compact JSON, and the form above leaves them out when none are given.
  EXPECT_STREQ(PlatformError("ptp_error", "timeout", {{"op", 4097}}).what(),
               "PlatformError(ptp_error, timeout, {\"op\":4097})");
  EXPECT_STREQ(MissingPluginError("connect", "orvane/ptp_camera_ios").what(),
               "No implementation found for method connect on channel orvane/ptp_camera_ios");
}

TEST_F(Channels, ACallWithoutAHostHandlerIsAMissingPlugin) {
  try {
    runTask(MethodChannel("test/nobody").invokeMethod("connect", {{"id", 1}}));
    FAIL() << "no error";
  } catch (const MissingPluginError& e) {
    EXPECT_STREQ(e.what(), "No implementation found for method connect on channel test/nobody");
  }
  onHost("test/gone", echo("host"));
  // The name has a handler first, so this proves removal and not just a name that was unknown all
  // along.
  onHost("test/gone", {});
  EXPECT_THROW(runTask(MethodChannel("test/gone").invokeMethod("connect")), MissingPluginError)
      << "an empty handler removes the channel";
}

TEST_F(Channels, ArgumentsAndResultsTravelUnchanged) {
  onHost("test/echo", echo("host"));
  const MethodChannel channel("test/echo");
  // The cases cover an object with an array, a nested object and an inner null, then a bare
  // string, null and an empty object. The last two differ in JSON, so turning {} into null on the
  // way would fail the comparison.
  const std::vector<json> argsCases{
      {{"port", "usb:001,004"}, {"timeoutMs", 5000}, {"flags", {true, false}}, {"nested", {{"k", nullptr}}}},
      "a string argument",
      nullptr,
      json::object(),
  };
  for (const json& args : argsCases) {
    EXPECT_EQ(runTask(channel.invokeMethod("listFiles", args)),
              (json{{"side", "host"}, {"method", "listFiles"}, {"args", args}}));
  }
  EXPECT_EQ(runTask(channel.invokeMethod("ping")).at("args"), nullptr) << "arguments default to null";

  onHost("test/answers", [](const std::string& method, const json&) -> QCoro::Task<json> {
    if (method == "string") co_return "text";
    if (method == "list") co_return json::array({1, "two"});
    co_return json();
  });
  const MethodChannel answers("test/answers");
  EXPECT_EQ(runTask(answers.invokeMethod("string")), "text");
  EXPECT_EQ(runTask(answers.invokeMethod("list")), json::array({1, "two"}));
  EXPECT_EQ(runTask(answers.invokeMethod("nothing")), nullptr);
}

TEST_F(Channels, AHandlersFailureReachesTheCaller) {
  // Five failures at two throw points give ten calls. Each onHost replaces the handler of the
  // round before.
  for (const auto point : {ThrowPoint::insideCoroutine, ThrowPoint::whenCalled}) {
    SCOPED_TRACE(point == ThrowPoint::insideCoroutine ? "inside the coroutine" : "when called");
    for (const auto& c : failureCases()) {
      onHost("test/failing", failing(c.fail, point));
      expectFailure(c, "test/failing", "capture",
                    [] { return runTask(MethodChannel("test/failing").invokeMethod("capture")); });
    }
  }
}

TEST_F(Channels, AnUnexpectedFailureIsLogged) {
  onHost("test/log", failing([] { throw std::runtime_error("disk full"); }, ThrowPoint::insideCoroutine));
  // PlatformError gives the caller the text "disk full"; the log also names the channel and the
  // method.
  testing::LogCapture log;
  EXPECT_THROW(runTask(MethodChannel("test/log").invokeMethod("save")), PlatformError);
  EXPECT_TRUE(log.contains("test/log save failed: disk full"));
}

TEST_F(Channels, CallsReachTheHostOnALaterLoopTurnInOrder) {
  std::vector<std::string> received;
  onHost("test/order", [&received](const std::string& method, const json&) -> QCoro::Task<json> {
    received.push_back(method);
    co_return method;
  });
  const MethodChannel channel("test/order");
  // The loop does not turn between these calls and the two checks below, so anything received by
  // then would have run inside invokeMethod.
  auto first = channel.invokeMethod("a");
  auto second = channel.invokeMethod("b");
  auto third = channel.invokeMethod("c");
  EXPECT_TRUE(received.empty()) << "the host ran inside the caller";
  EXPECT_FALSE(first.isReady());
  // The last call is awaited first, yet the host has seen a, b, c: the order of delivery follows
  // the order of calling, not of awaiting.
  EXPECT_EQ(runTask(std::move(third)), "c");
  EXPECT_EQ(received, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(runTask(std::move(first)), "a");
  EXPECT_EQ(runTask(std::move(second)), "b");
}

TEST_F(Channels, TheHandlerIsTheOneRegisteredWhenTheCallArrives) {
  // The host registers at start-up, possibly after the application's first
  // calls in the same turn; they are answered.
  auto call = MethodChannel("test/late").invokeMethod("hello");
  onHost("test/late", echo("host"));
  EXPECT_EQ(runTask(std::move(call)).at("method"), "hello");
}

// The exceptions come from the calls themselves, with no task to run. The handler sits under a
// valid name so that a message sent despite the empty method would be noticed.
TEST_F(Channels, EmptyNamesAreRejectedBeforeAnythingIsSent) {
  bool called = false;
  onHost("test/names", [&called](const std::string&, const json&) -> QCoro::Task<json> {
    called = true;
    co_return json();
  });
  EXPECT_THROW(MethodChannel("test/names").invokeMethod(""), std::invalid_argument);
  EXPECT_THROW(ChannelRegistry::instance().invokeOnApp("test/names", ""), std::invalid_argument);
  EXPECT_THROW(MethodChannel(""), std::invalid_argument);
  EXPECT_THROW(EventChannel(""), std::invalid_argument);
  EXPECT_THROW(ChannelRegistry::instance().setMethodHandler("", echo("host")), std::invalid_argument);
  // Delivery takes a later loop turn, so the flag proves something only after the loop has run for
  // a while.
  testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_FALSE(called);
}

TEST_F(Channels, TheHostCallsTheApplication) {
  auto& registry = ChannelRegistry::instance();
  // Nothing is registered for the application yet, and the host gets the same error type as an
  // application calling a missing host.
  EXPECT_THROW(runTask(registry.invokeOnApp("test/app", "refresh")), MissingPluginError);

  // The two directions of one channel are separate handlers.
  onApp("test/app", echo("app"));
  onHost("test/app", echo("host"));
  EXPECT_EQ(runTask(registry.invokeOnApp("test/app", "refresh", {{"id", 7}})),
            (json{{"side", "app"}, {"method", "refresh"}, {"args", {{"id", 7}}}}));
  EXPECT_EQ(runTask(MethodChannel("test/app").invokeMethod("refresh")).at("side"), "host");

  // The same failures in the other direction must reach the host unchanged in form.
  for (const auto& c : failureCases()) {
    onApp("test/app", failing(c.fail, ThrowPoint::insideCoroutine));
    expectFailure(c, "test/app", "refresh", [&] { return runTask(registry.invokeOnApp("test/app", "refresh")); });
  }

  onApp("test/app", {});
  EXPECT_THROW(runTask(registry.invokeOnApp("test/app", "refresh")), MissingPluginError);
}

// What one listener received.
struct Received {
  std::vector<json> data;
  std::vector<std::exception_ptr> errors;
  int done = 0;

  // The callbacks keep a pointer to this object, so it must not move or die while they can still
  // be called. The tests declare it before the Subscription, which is thus destroyed first.
  Subscription listenTo(const Stream<json>& stream) {
    return stream.listen([this](const json& v) { data.push_back(v); },
                         [this](std::exception_ptr e) { errors.push_back(std::move(e)); }, [this] { ++done; });
  }
};

TEST_F(Channels, EventsErrorsAndTheEndReachTheListener) {
  onHostStream("test/events", source.handler());
  auto stream = EventChannel("test/events").receiveBroadcastStream({{"deviceId", "cam-1"}});
  Received received;
  auto subscription = received.listenTo(stream);
  EXPECT_EQ(source.listens, 0) << "the host ran inside listen()";
  // The sink exists only once the host has handled the listen message, so each test waits for this
  // before it sends events.
  ASSERT_TRUE(runLoopUntil([&] { return source.listens == 1; }));
  EXPECT_EQ(source.listenArgs.at(0), (json{{"deviceId", "cam-1"}}));

  // Sink calls reach the listeners directly, as the checks below run without another loop turn.
  // Four events come before the end and three calls after it; the later ones must leave no trace,
  // not even a second done.
  source.sink.success({{"frame", 1}});
  source.sink.success("two");
  source.sink.error("ptp_error", "timeout", {{"op", 4097}});
  // A null is an event like any other and does not mean the end.
  source.sink.success(nullptr);
  source.sink.endOfStream();
  source.sink.success("after the end");
  source.sink.error("late", "after the end");
  source.sink.endOfStream();

  EXPECT_EQ(received.data, (std::vector<json>{{{"frame", 1}}, "two", nullptr}));
  ASSERT_EQ(received.errors.size(), 1u);
  try {
    std::rethrow_exception(received.errors[0]);
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.code(), "ptp_error");
    EXPECT_EQ(e.message(), "timeout");
    EXPECT_EQ(e.details(), (json{{"op", 4097}}));
  }
  EXPECT_EQ(received.done, 1);

  subscription.remove();
  testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(source.cancels, 0) << "an ended stream has no source to stop";
}

TEST_F(Channels, TheLastListenerLeavingStopsTheSourceAndItsSinkGoesQuiet) {
  onHostStream("test/events", source.handler());
  auto stream = EventChannel("test/events").receiveBroadcastStream("liveview");
  Received first;
  Received second;
  auto a = first.listenTo(stream);
  auto b = second.listenTo(stream);
  // Two listeners share one session: the host is told to listen once, and each event goes to both.
  ASSERT_TRUE(runLoopUntil([&] { return source.listens == 1; }));
  source.sink.success(1);
  EXPECT_EQ(first.data, std::vector<json>{1});
  EXPECT_EQ(second.data, std::vector<json>{1});

  a.remove();
  testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(source.cancels, 0) << "a listener is left";
  source.sink.success(2);
  EXPECT_EQ(second.data, (std::vector<json>{1, 2}));

  b.remove();
  ASSERT_TRUE(runLoopUntil([&] { return source.cancels == 1; }));
  // The cancel carries the arguments of the listen, so a host can tell which session to stop.
  EXPECT_EQ(source.cancelArgs.at(0), "liveview");
  // Copied because the next listen replaces source.sink, and the old sink has to be tried again
  // during the new session.
  const EventSink oldSink = source.sink;
  oldSink.success(3);
  oldSink.error("late", "after cancel");
  oldSink.endOfStream();

  // Listening again starts a new session; the old sink stays quiet.
  Received third;
  auto c = third.listenTo(stream);
  ASSERT_TRUE(runLoopUntil([&] { return source.listens == 2; }));
  // The old sink and the new one belong to the same channel and stream, so being quiet must depend
  // on the session and not on whether anybody listens.
  oldSink.success("old");
  source.sink.success("new");
  EXPECT_EQ(third.data, std::vector<json>{"new"});
  EXPECT_TRUE(third.errors.empty());
  EXPECT_EQ(third.done, 0);

  c.remove();
  // The stream is dropped while its cancel is still queued; the host must receive the cancel all
  // the same, and its sink must bear a call after that.
  stream = Stream<json>();
  ASSERT_TRUE(runLoopUntil([&] { return source.cancels == 2; }));
  source.sink.success("the stream is gone");
}

TEST_F(Channels, ListenAndCancelInOneTurnNeverReachTheHost) {
  onHostStream("test/events", source.handler());
  auto stream = EventChannel("test/events").receiveBroadcastStream();
  Received received;
  // The subscription ends in the statement that created it, before the listen message is
  // delivered. The host then hears neither message, rather than a cancel for a session it did not
  // start.
  received.listenTo(stream).remove();
  testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(source.listens, 0);
  EXPECT_EQ(source.cancels, 0);
}

TEST_F(Channels, ListeningWithoutAStreamHandlerIsAMissingPlugin) {
  testing::UncaughtErrorCapture uncaught;
  auto stream = EventChannel("test/silent").receiveBroadcastStream();
  Received received;
  // Both listeners join the same failing session, so each gets the error once: one through
  // onError, the other through the uncaught error handler.
  auto withOnError = received.listenTo(stream);
  auto withoutOnError = stream.listen([](const json&) {});
  ASSERT_TRUE(runLoopUntil([&] { return !received.errors.empty(); }));
  try {
    std::rethrow_exception(received.errors.at(0));
  } catch (const MissingPluginError& e) {
    EXPECT_STREQ(e.what(), "No implementation found for method listen on channel test/silent");
  }
  ASSERT_EQ(uncaught.errors().size(), 1u) << "a listener without onError passes the error on";
  EXPECT_THROW(std::rethrow_exception(uncaught.errors()[0]), MissingPluginError);
}

TEST_F(Channels, AFailingOnListenIsAStreamErrorAndNothingIsCancelled) {
  for (const auto& c : failureCases()) {
    SCOPED_TRACE(c.name);
    // The handler throws before it keeps its sink, so no session begins. The cancel counter is not
    // reset between cases and has to stay at 0 throughout.
    onHostStream("test/failing", {[fail = c.fail](const json&, EventSink) { fail(); },
                                  [this](const json&) { ++source.cancels; }});
    auto stream = EventChannel("test/failing").receiveBroadcastStream();
    Received received;
    auto subscription = received.listenTo(stream);
    ASSERT_TRUE(runLoopUntil([&] { return !received.errors.empty(); }));
    // The error came through the stream, so it is thrown again to fit the check used for calls.
    // The explicit json return type is needed because rethrow_exception yields no value, which
    // would make the lambda return void.
    expectFailure(c, "test/failing", "listen", [&]() -> json { std::rethrow_exception(received.errors.at(0)); });
    subscription.remove();
    testing::runLoopFor(std::chrono::milliseconds(10));
    EXPECT_EQ(source.cancels, 0);
  }
}

TEST_F(Channels, AThrowingListenerDoesNotUnwindIntoTheHost) {
  testing::UncaughtErrorCapture uncaught;
  onHostStream("test/events", source.handler());
  auto stream = EventChannel("test/events").receiveBroadcastStream();
  auto subscription = stream.listen([](const json&) { throw std::runtime_error("listener bug"); });
  ASSERT_TRUE(runLoopUntil([&] { return source.listens == 1; }));
  // The listener runs inside this call, so its exception would surface in the host's code if the
  // stream did not catch and report it.
  EXPECT_NO_THROW(source.sink.success(1));
  EXPECT_EQ(uncaught.messages(), std::vector<std::string>{"listener bug"});
}

}  // namespace
}  // namespace orvane::platform
