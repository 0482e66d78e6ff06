/*
 * Exercises Worker from its owner's side: request() gives a task that the handler's reply
 * completes, send() passes a JSON array one way, and what the handler posts comes back through the
 * owner's event loop. Handlers run on the worker's thread, so the tests read what a handler wrote
 * after a reply, a promise, a latch or an atomic has ordered the two threads. Posts are delivered
 * while runTask, runLoopUntil or runLoopFor turns the loop, and some tests leave it idle to keep
 * messages waiting. Later tests cover stopping, killing, destruction from within a delivery, and
 * errors that escape a handler.
 */
#include "platform/core/worker.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/transferable_bytes.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "support/uncaught_error_capture.h"

namespace orvane::platform {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::runLoopFor;
using testing::runLoopUntil;
using testing::runTask;

// A worker answering a few methods, as a real one would.
Worker::Handler calculator() {
  // The returned JSON becomes the reply, and the text of a thrown exception becomes the error of
  // that one request.
  return Worker::requestHandler([](const std::string& method, const json& args, WorkerPort& port) -> json {
    if (method == "add") return args[0].get<int>() + args[1].get<int>();
    if (method == "echo") return args;
    if (method == "progress") {
      // For 3 this posts steps 1, 2 and 3 before the return, which places the events ahead of the
      // reply.
      for (int step = 1; step <= args.get<int>(); ++step) port.post(json::array({"event", "progress", step}));
      return "finished";
    }
    // An int has no what() to pass on, so the request fails with the text "unknown error".
    if (method == "throwNonStandard") throw 7;
    throw std::runtime_error("no method " + method);
  });
}

// Runs the task to its end and turns the expected WorkerError into its kind. A task that succeeds,
// or fails with another type, makes this throw, so the calling test fails instead of comparing a
// made-up kind.
WorkerError::Kind kindOf(QCoro::Task<json> task) {
  try {
    runTask(std::move(task));
  } catch (const WorkerError& e) {
    return e.kind();
  }
  throw std::runtime_error("the request did not fail");
}

TEST(Worker, AnswersRequests) {
  struct Case {
    std::string method;
    json args;
    std::string expected;  // the result as JSON text, or the error text
  };
  // Braces holding pairs that start with a string make a JSON object, while {2, 40} makes an
  // array. Objects are dumped with sorted keys, hence "mag" before "name" in the expected text.
  const Case cases[] = {
      {"add", {2, 40}, "42"},
      {"echo", {{"name", "Polaris"}, {"mag", 1.98}}, R"({"mag":1.98,"name":"Polaris"})"},
      {"echo", nullptr, "null"},
      {"divide", {1, 0}, "error: no method divide"},
      {"throwNonStandard", nullptr, "error: unknown error"},
  };
  // One worker serves all the cases, so a failed request must leave it usable: throwNonStandard is
  // answered after divide has failed.
  Worker worker("calculator", calculator());
  for (const auto& c : cases) {
    std::string outcome;
    try {
      outcome = runTask(worker.request(c.method, c.args)).dump();
    } catch (const WorkerError& e) {
      EXPECT_EQ(e.kind(), WorkerError::Kind::failed);
      outcome = std::string("error: ") + e.what();
    }
    EXPECT_EQ(outcome, c.expected) << c.method;
  }
}

// The vector is taken by value so that the tasks live in the coroutine's frame while it is
// suspended. Awaiting them one by one does not hold back the work, since the requests were already
// sent, and it keeps results[i] matched to tasks[i].
QCoro::Task<std::vector<json>> awaitAll(std::vector<QCoro::Task<json>> tasks) {
  std::vector<json> results;
  for (auto& task : tasks) results.push_back(co_await task);
  co_return results;
}

TEST(Worker, HandlesManyRequestsInTheOrderSent) {
  std::vector<int> handledOrder;  // written on the worker thread before each reply
  Worker worker("order", Worker::requestHandler([&](const std::string&, const json& args, WorkerPort&) -> json {
                  handledOrder.push_back(args.get<int>());
                  return args.get<int>() * 2;
                }));
  constexpr int kCount = 200;
  std::vector<QCoro::Task<json>> tasks;
  for (int i = 0; i < kCount; ++i) tasks.push_back(worker.request("double", i));
  // When the last reply is in, the worker has made its last push_back, so handledOrder can be read
  // below without a lock.
  const auto results = runTask(awaitAll(std::move(tasks)));
  ASSERT_EQ(results.size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(results[i], i * 2);
    EXPECT_EQ(handledOrder[i], i);
  }
}

TEST(Worker, DeliversEventsAndRawMessagesInPostingOrder) {
  Worker worker("events", [](const json& message, WorkerPort& port) {
    // Everything goes back: events, then a raw message, then the message itself.
    port.post(json::array({"event", "received", message[0]}));
    port.post(json::array({"raw", message[0]}));
  });
  std::vector<std::string> seen;
  // An array that starts with "event" is split: ["event","received","a"] arrives here as the name
  // "received" and the payload "a". Other arrays go to the message handler whole.
  worker.setEventHandler(
      [&](const std::string& name, const json& payload) { seen.push_back("event " + name + " " + payload.dump()); });
  worker.setMessageHandler([&](const json& message) { seen.push_back("message " + message.dump()); });
  worker.send({"a"});
  worker.send({"b"});
  // Each message sent comes back as two posts, so two sends give four entries. Events and messages
  // share one list to show their order across both handlers.
  ASSERT_TRUE(runLoopUntil([&] { return seen.size() == 4; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"event received \"a\"", R"(message ["raw","a"])", "event received \"b\"",
                                            R"(message ["raw","b"])"}));

  // Without an event handler, events are plain messages.
  worker.setEventHandler({});
  seen.clear();
  worker.send({"c"});
  ASSERT_TRUE(runLoopUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen[0], R"(message ["event","received","c"])");
}

TEST(Worker, EventsPostedDuringARequestArriveBeforeItsReply) {
  Worker worker("progress", calculator());
  std::vector<std::string> seen;
  worker.setEventHandler([&](const std::string& name, const json& payload) { seen.push_back(name + payload.dump()); });
  // runTask returns once the reply is delivered and the loop is not turned again, so an event that
  // came after the reply would be missing from seen.
  const json result = runTask(worker.request("progress", 3));
  EXPECT_EQ(result, "finished");
  EXPECT_EQ(seen, (std::vector<std::string>{"progress1", "progress2", "progress3"}));
}

TEST(Worker, AFailingHandlerIsLoggedAndTheWorkerGoesOn) {
  testing::LogCapture log;
  // This is a bare handler without requestHandler around it, so an escaping error has no request
  // to fail and goes to the log.
  Worker worker("fragile", [](const json& message, WorkerPort& port) {
    if (message[0] == "boom") throw std::runtime_error("kaput");
    port.post(json::array({"pong", message[1]}));
  });
  std::vector<json> replies;
  worker.setMessageHandler([&](const json& message) { replies.push_back(message); });
  worker.send({"boom"});
  worker.send({"ping", 1});
  // The pong answers the second message, so by now the first has been handled and its log line can
  // be checked without another wait.
  ASSERT_TRUE(runLoopUntil([&] { return !replies.empty(); }));
  EXPECT_EQ(replies[0], json::array({"pong", 1}));
  EXPECT_TRUE(log.contains(R"([worker fragile] handling ["boom"] failed: kaput)"));
}

TEST(Worker, BytesPostedByTheWorkerReachTheOwnerInTheirOwnBuffer) {
  std::atomic<const std::uint8_t*> sentBuffer = nullptr;
  Worker worker("bytes", [&sentBuffer](const json& message, WorkerPort& port) {
    std::vector<std::uint8_t> bytes(64 * 1024, static_cast<std::uint8_t>(message[0].get<int>()));
    // Moving a vector hands over its buffer, so the address noted here still identifies the bytes
    // after the move below.
    sentBuffer = bytes.data();
    port.post(json::array({transferableBytes(std::move(bytes)), "not bytes"}));
  });
  std::optional<std::vector<std::uint8_t>> received;
  std::optional<std::vector<std::uint8_t>> notBytes;
  const std::uint8_t* receivedBuffer = nullptr;
  // The message is taken by value because materializeTileBytes changes the element it takes the
  // bytes from.
  worker.setMessageHandler([&](json message) {
    received = materializeTileBytes(message[0]);
    if (received) receivedBuffer = received->data();
    // An element that holds no bytes gives an empty optional, not an exception.
    notBytes = materializeTileBytes(message[1]);
    EXPECT_TRUE(message[0].is_null());  // taken out
  });
  worker.send({7});
  ASSERT_TRUE(runLoopUntil([&] { return received.has_value(); }));
  EXPECT_EQ(received->size(), 64u * 1024);
  EXPECT_EQ(received->front(), 7);
  EXPECT_EQ(receivedBuffer, sentBuffer.load());  // moved from thread to thread, never copied
  EXPECT_FALSE(notBytes);
}

TEST(Worker, MalformedRequestsAndRepliesAreRejected) {
  // A request handler logs what is not a request; a reply whose error is not
  // text fails the request.
  testing::LogCapture log;
  Worker requests("strict", calculator());
  std::vector<json> unclaimed;
  requests.setMessageHandler([&](const json& message) { unclaimed.push_back(message); });
  requests.send({"not", "a request"});
  // Its answer also proves that the bad message before it has been handled, so the log is ready to
  // be checked.
  EXPECT_EQ(runTask(requests.request("add", {1, 1})), 2);
  EXPECT_TRUE(log.contains("[worker strict] handling [\"not\",\"a request\"] failed: not a request"));
  EXPECT_TRUE(unclaimed.empty());

  // Returns the request's first element so that the reply is matched to it, then a null result,
  // then an object in the place of the error text.
  Worker oddReplies("odd", [](const json& message, WorkerPort& port) {
    port.post(json::array({message[0], nullptr, {{"code", 3}}}));
  });
  EXPECT_EQ(kindOf(oddReplies.request("x", nullptr)), WorkerError::Kind::badMessage);
}

TEST(Worker, AThrowingMessageHandlerIsReportedAndLaterMessagesStillArrive) {
  testing::UncaughtErrorCapture uncaught;
  Worker worker("echo", [](const json& message, WorkerPort& port) { port.post(message); });
  std::vector<json> seen;
  worker.setMessageHandler([&](const json& message) {
    seen.push_back(message);
    // Throws after recording the message, on the owner's side of the delivery. The error must
    // reach the capture and not stop the delivery of [2].
    if (message[0] == 1) throw std::runtime_error("view failed");
  });
  worker.send({1});
  worker.send({2});
  ASSERT_TRUE(runLoopUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(uncaught.messages(), std::vector<std::string>{"view failed"});
}

TEST(Worker, MessagesThatNothingTakesAreLogged) {
  testing::LogCapture log;
  Worker worker("ignored", [](const json& message, WorkerPort& port) { port.post(message); });
  worker.send({"lost", 1});
  // No handler is set, so the log line is the sole sign of the delivery and the loop runs until it
  // appears.
  ASSERT_TRUE(runLoopUntil([&] { return log.contains("[worker ignored] no handler for message [\"lost\",1]"); }));
}

TEST(Worker, DestructionFailsPendingRequestsAndDropsQueuedMessages) {
  std::promise<void> started;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> handled = 0;
  auto worker = std::make_unique<Worker>(
      "busy", Worker::requestHandler([&](const std::string& method, const json&, WorkerPort&) -> json {
        ++handled;
        if (method == "block") {
          // A promise can be set once, so this handler supports a single "block" request.
          started.set_value();
          released.wait();
        }
        return method;
      }));
  std::vector<QCoro::Task<json>> pending;
  pending.push_back(worker->request("block", nullptr));
  pending.push_back(worker->request("queued", 1));
  pending.push_back(worker->request("queued", 2));
  // Makes sure "block" is running before the worker is destroyed. If it were still in the queue it
  // would be dropped with the others, and handled would not reach 1.
  started.get_future().wait();

  // Stopping logs once it has dropped the queue: the moment to let the
  // running message finish, so that the queued ones could not slip in.
  LogSink previous = setLogSink([&](std::string_view line) {
    if (line.find("2 queued messages dropped") != std::string_view::npos) release.set_value();
  });
  // The destructor waits for the running handler, which is released by the log sink during this
  // very call.
  worker.reset();
  // The sink refers to release, a local of this test, so the former sink has to be back before the
  // test ends.
  setLogSink(std::move(previous));

  EXPECT_EQ(handled, 1);
  for (auto& task : pending) {
    // Checked before kindOf, which turns the loop and would hide a failure that came late.
    ASSERT_TRUE(task.isReady()) << "failed during the destruction";
    EXPECT_EQ(kindOf(std::move(task)), WorkerError::Kind::stopped);
  }
}

TEST(Worker, NothingArrivesAfterStop) {
  std::promise<void> posted;
  WorkerPort* keptPort = nullptr;
  Worker worker("late", [&](const json& message, WorkerPort& port) {
    // A request arrives as an array with its arguments third, and the reply repeats its first
    // element, followed by the result and a null error.
    port.post(json::array({message[0], message[2], nullptr}));  // the reply
    port.post(json::array({"event", "note", 1}));
    port.post(json::array({"note"}));
    keptPort = &port;
    // Set last, so that when the owner's wait ends all three posts are made and keptPort is filled
    // in. The promise also orders that plain write before the owner's read.
    posted.set_value();
  });
  int delivered = 0;
  worker.setMessageHandler([&](const json&) { ++delivered; });
  worker.setEventHandler([&](const std::string&, const json&) { ++delivered; });
  auto request = worker.request("x", 1);
  // The loop does not run before stop(), so all three are still waiting to be
  // delivered when the worker stops.
  posted.get_future().wait();
  worker.stop();
  // The reply had already been posted, yet the request fails as stopped, because stop() comes
  // before its delivery.
  EXPECT_EQ(kindOf(std::move(request)), WorkerError::Kind::stopped);
  keptPort->post(json::array({"posted after stop"}));  // a port kept by other code
  // An absence cannot be waited for, so the loop gets some time in which a stray delivery would
  // show up.
  runLoopFor(30ms);
  EXPECT_EQ(delivered, 0);
}

TEST(Worker, RefusesWorkAfterStopAndMisuse) {
  Worker worker("done", calculator());
  // A pair of strings in double braces becomes the object {"not": "an array"}, which send()
  // refuses.
  EXPECT_THROW(worker.send({{"not", "an array"}}), std::invalid_argument);
  std::string offThreadError;
  std::thread other([&] {
    try {
      worker.send({"x"});
    } catch (const std::logic_error& e) {
      offThreadError = e.what();
    }
  });
  other.join();
  // The text is compared because std::invalid_argument is a std::logic_error too and would also
  // have been caught.
  EXPECT_EQ(offThreadError, "Worker::send called outside the thread that created worker done");

  worker.stop();
  // Stopping twice is allowed and changes nothing.
  worker.stop();
  EXPECT_TRUE(worker.isStopped());
  EXPECT_THROW(worker.send({"x"}), WorkerError);
  // The call is evaluated outside the try block of kindOf, so the refusal must come through the
  // task. send() has no task and throws directly.
  EXPECT_EQ(kindOf(worker.request("add", {1, 2})), WorkerError::Kind::stopped);
}

// A reply's continuation and a message handler may both destroy the worker
// that is delivering to them.
QCoro::Task<> requestThenDestroy(std::unique_ptr<Worker>* worker, json* result) {
  *result = co_await (*worker)->request("echo", 5);
  // Runs while the reply is still being delivered, so the delivering code must manage without the
  // Worker once this coroutine resumes.
  worker->reset();
}

TEST(Worker, MayBeDestroyedFromItsOwnDelivery) {
  auto byContinuation = std::make_unique<Worker>("continuation", calculator());
  json result;
  runTask(requestThenDestroy(&byContinuation, &result));
  EXPECT_EQ(result, 5);
  EXPECT_EQ(byContinuation, nullptr);

  std::latch posted(2);
  auto byHandler = std::make_unique<Worker>("handler", [&](const json& message, WorkerPort& port) {
    port.post(message);
    posted.count_down();
  });
  int delivered = 0;
  byHandler->setMessageHandler([&](const json&) {
    ++delivered;
    // Comes last in the lambda, which therefore uses nothing of its own after the worker is gone.
    byHandler.reset();
  });
  byHandler->send({1});
  byHandler->send({2});
  // Both are queued for delivery before the first one destroys the worker.
  posted.wait();
  ASSERT_TRUE(runLoopUntil([&] { return byHandler == nullptr; }));
  // If the second message had survived the worker, it would arrive here and raise delivered to 2.
  runLoopFor(30ms);
  EXPECT_EQ(delivered, 1);
}

TEST(Worker, KillReturnsWhileTheHandlerRunsAndNothingOfItArrives) {
  struct Shared {
    std::promise<void> started;
    std::promise<void> release;
    std::promise<bool> finished;  // whether the handler saw the stop request
  };
  // After kill() the handler goes on running without the worker, so it shares ownership of this
  // state and holds no reference to the test's locals.
  auto shared = std::make_shared<Shared>();
  std::shared_future<void> released = shared->release.get_future().share();
  auto worker = std::make_unique<Worker>(
      "slow", Worker::requestHandler([shared, released](const std::string&, const json&, WorkerPort& port) -> json {
        shared->started.set_value();
        released.wait();
        port.post(json::array({"late"}));
        shared->finished.set_value(port.stopRequested());
        return "done";
      }));
  int delivered = 0;
  worker->setMessageHandler([&](const json&) { ++delivered; });
  auto request = worker->request("work", nullptr);
  worker->send({"queued"});
  shared->started.get_future().wait();

  worker->kill();  // returns although the handler has not been released
  EXPECT_TRUE(worker->isStopped());
  // kill() itself fails the pending request; the loop has not run since the call.
  ASSERT_TRUE(request.isReady());
  EXPECT_EQ(kindOf(std::move(request)), WorkerError::Kind::stopped);
  worker.reset();

  std::future<bool> finished = shared->finished.get_future();
  shared->release.set_value();
  // Waits until the handler is past its late post, so that the loop below would deliver that post
  // if anything still could. The value is true because kill() came before the release.
  EXPECT_TRUE(finished.get());
  runLoopFor(30ms);
  EXPECT_EQ(delivered, 0);
}

TEST(Worker, WithAnExitHandlerAnEscapingErrorEndsTheWorker) {
  testing::LogCapture log;
  Worker worker("fatal", [](const json& message, WorkerPort& port) {
    if (message[0] == "boom") throw std::runtime_error("kaput");
    port.post(json::array({"pong", message[1]}));
  });
  std::vector<json> replies;
  std::vector<json> exits;
  worker.setMessageHandler([&](const json& message) { replies.push_back(message); });
  // With this set, an escaping error comes here as the first element of the notice and is not
  // logged. Without it, as in the "fragile" worker, the error is logged and the worker carries on.
  worker.setExitHandler([&](const json& notice) { exits.push_back(notice); });
  worker.send({"ping", 1});
  worker.send({"boom"});
  worker.send({"ping", 2});
  ASSERT_TRUE(runLoopUntil([&] { return !exits.empty(); }));
  // Gives an answer to the second ping time to appear; replies must still hold just the first
  // pong.
  runLoopFor(30ms);
  EXPECT_EQ(replies, std::vector<json>{json::array({"pong", 1})});
  EXPECT_EQ(exits, std::vector<json>{json::array({"kaput", ""})});
  EXPECT_FALSE(log.contains("kaput"));
}

}  // namespace
}  // namespace orvane::platform
