/*
 * Runs the coroutine helpers of the platform core on the Qt event loop: delays, hand-made
 * completion, time-outs, background work and detached tasks. Small coroutines sleep and then
 * return, throw or set a flag, and the tests drive them with runTask or wait for their traces with
 * runLoopUntil. Those traces are counters and flags on the test's own stack. A test whose task
 * outlives its time-out therefore has to turn the loop until the trace changes, or the coroutine
 * would later write to a dead variable.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include <qcoro/qcorotask.h>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "support/log_capture.h"
#include "support/uncaught_error_capture.h"

namespace orvane::platform {
namespace {

using namespace std::chrono_literals;
using testing::runLoopUntil;
using testing::runTask;

// Test tasks count themselves out in `finished`, so that a test can let the
// ones it gave up on end before it does.
QCoro::Task<int> valueAfter(std::chrono::milliseconds wait, int value, int* finished = nullptr) {
  co_await delay(wait);
  if (finished) ++*finished;
  co_return value;
}

// The count rises before the throw, so a wait on `finished` sees a failure as an end too. The
// message is taken by value because the coroutine frame must own it across the suspension.
QCoro::Task<int> failAfter(std::chrono::milliseconds wait, std::string message, int* finished = nullptr) {
  co_await delay(wait);
  if (finished) ++*finished;
  throw std::runtime_error(message);
}

// Unlike the optional counters above, the flag is written without a null check.
QCoro::Task<> signalAfter(std::chrono::milliseconds wait, bool* finished) {
  co_await delay(wait);
  *finished = true;
}

QCoro::Task<int> immediately(int value) { co_return value; }

TEST(Delay, CompletesAfterTheDurationWithoutBlockingTheLoop) {
  QElapsedTimer clock;
  clock.start();
  // The event is queued before the delay starts, so it can only run if the loop keeps turning
  // during the wait.
  bool otherEventRan = false;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { otherEventRan = true; }, Qt::QueuedConnection);
  runTask(delay(60ms));
  EXPECT_GE(clock.elapsed(), 60) << "never early";
  EXPECT_TRUE(otherEventRan);
}

// Each coroutine gets a copy of the completer, yet completing the original resumes it: copies
// share one state. The lambdas take it as a parameter because the closure is a temporary that dies
// after the call, while parameters live in the coroutine frame.
TEST(Completer, HandsOverAValueOrAnErrorEitherSideFirst) {
  Completer<int> early;
  early.complete(1);
  EXPECT_TRUE(early.isCompleted());
  EXPECT_EQ(runTask([](Completer<int> c) -> QCoro::Task<int> { co_return co_await c; }(early)), 1);

  Completer<int> late;
  auto waiting = [](Completer<int> c) -> QCoro::Task<int> { co_return co_await c; }(late);
  EXPECT_FALSE(waiting.isReady());
  late.complete(2);
  EXPECT_TRUE(waiting.isReady()) << "completion resumes the waiter at once";
  EXPECT_EQ(runTask(std::move(waiting)), 2);

  Completer<void> failed;
  auto failing = [](Completer<void> c) -> QCoro::Task<> { co_await c; }(failed);
  failed.completeError(std::make_exception_ptr(std::out_of_range("gone")));
  EXPECT_THROW(runTask(std::move(failing)), std::out_of_range);
  // An error counts as a completion, so a second one of either kind is refused.
  EXPECT_THROW(failed.complete(), std::logic_error);
}

TEST(WithTimeout, AnswersWithTheTaskOrTheTimeout) {
  struct Case {
    const char* name;
    std::chrono::milliseconds work;
    bool taskFails;
    std::chrono::milliseconds limit;
    std::string expected;  // the value, or the error text
  };
  // The shorter duration wins. With 200 ms of work and a 30 ms limit the caller gets the time-out,
  // whose text quotes the limit and not the time elapsed; whether the task would later succeed or
  // fail makes no difference. The 2000 ms limits leave slack for a slow machine.
  const Case cases[] = {
      {"fast task", 10ms, false, 2000ms, "value 7"},
      {"fast failure", 10ms, true, 2000ms, "error task failed"},
      {"slow task", 200ms, false, 30ms, "error Timed out after 30 ms"},
      {"slow failure", 200ms, true, 30ms, "error Timed out after 30 ms"},
  };
  testing::LogCapture log;
  int finished = 0;
  for (const auto& c : cases) {
    auto task = c.taskFails ? failAfter(c.work, "task failed", &finished) : valueAfter(c.work, 7, &finished);
    std::string outcome;
    try {
      outcome = "value " + std::to_string(runTask(withTimeout(std::move(task), c.limit)));
    } catch (const std::exception& e) {
      outcome = std::string("error ") + e.what();
    }
    EXPECT_EQ(outcome, c.expected) << c.name;
  }
  // The slow tasks above still run; they end unawaited.
  ASSERT_TRUE(runLoopUntil([&] { return finished == 4; }));
}

TEST(WithTimeout, TheTimeoutIsATimeoutError) {
  int finished = 0;
  try {
    runTask(withTimeout(valueAfter(100ms, 1, &finished), 20ms));
    FAIL() << "no time-out";
  } catch (const TimeoutError& e) {
    EXPECT_EQ(e.limit(), 20ms);
    EXPECT_STREQ(e.what(), "Timed out after 20 ms");
  }
  ASSERT_TRUE(runLoopUntil([&] { return finished == 1; }));
}

TEST(WithTimeout, AFinishedTaskNeedsNoLoop) {
  auto task = withTimeout(immediately(3), 10ms);
  // No loop turn has run yet, so a finished task must pass through without suspending.
  EXPECT_TRUE(task.isReady());
  EXPECT_EQ(runTask(std::move(task)), 3);
}

TEST(WithTimeout, WorksForVoidTasks) {
  bool finished = false;
  runTask(withTimeout(signalAfter(5ms, &finished), 2000ms));
  EXPECT_TRUE(finished);
  bool lateFinished = false;
  EXPECT_THROW(runTask(withTimeout(signalAfter(100ms, &lateFinished), 10ms)), TimeoutError);
  EXPECT_FALSE(lateFinished);
  // The flag is a local that the timed-out task still points to, so the test waits for the write.
  ASSERT_TRUE(runLoopUntil([&] { return lateFinished; }));
}

TEST(WithTimeout, ATaskFailingAfterTheTimeoutIsOnlyLogged) {
  testing::LogCapture log;
  testing::UncaughtErrorCapture uncaught;
  int finished = 0;
  EXPECT_THROW(runTask(withTimeout(failAfter(80ms, "late failure", &finished), 10ms)), TimeoutError);
  // Nothing suspends between the count and the throw, so the log line is expected as soon as this
  // wait ends.
  ASSERT_TRUE(runLoopUntil([&] { return finished == 1; }));
  EXPECT_TRUE(log.contains("[async] a task failed after its 10 ms time-out: late failure"));
  EXPECT_TRUE(uncaught.errors().empty());
}

TEST(WithTimeout, ALateResultIsDiscarded) {
  // The waiter is gone when the value arrives; under ASan this shows that
  // nothing touches its frame.
  bool done = false;
  auto slow = [](bool* flag) -> QCoro::Task<std::unique_ptr<int>> {
    co_await delay(60ms);
    *flag = true;
    co_return std::make_unique<int>(5);
  };
  EXPECT_THROW(runTask(withTimeout(slow(&done), 5ms)), TimeoutError);
  ASSERT_TRUE(runLoopUntil([&] { return done; }));
  // The flag is set before the value is returned; these extra turns let whatever the completion
  // queued run too.
  testing::runLoopFor(10ms);
}

// The code shows that the original type and its data cross the thread, not just a std::exception
// with the text.
struct CustomError : std::exception {
  explicit CustomError(int c) : code(c) {}
  const char* what() const noexcept override { return "custom"; }
  int code;
};

struct Threads {
  QThread* work = nullptr;
  QThread* resumed = nullptr;
};

// The worker writes one field and the loop's thread the other; the caller reads both only after
// the task has ended.
QCoro::Task<int> answerInBackground(Threads* threads) {
  const int value = co_await runInBackground([threads] {
    threads->work = QThread::currentThread();
    return 6 * 7;
  });
  threads->resumed = QThread::currentThread();
  co_return value;
}

TEST(RunInBackground, RunsOffTheLoopAndResumesOnIt) {
  Threads threads;
  EXPECT_EQ(runTask(answerInBackground(&threads)), 42);
  EXPECT_NE(threads.work, QThread::currentThread());
  EXPECT_EQ(threads.resumed, QThread::currentThread());
}

// Work that is done before it is awaited still hands its result back on a
// later loop turn, never inside the call that started it.
TEST(RunInBackground, WorkDoneBeforeTheAwaitResumesOnALaterLoopTurn) {
  bool resumed = false;
  auto awaitDone = [](bool* resumed) -> QCoro::Task<> {
    // The future is ready from the start, so an awaiter that skipped suspension would set the flag
    // before the check below.
    co_await detail::NextLoopTurnAwaiter(QtFuture::makeReadyFuture());
    *resumed = true;
  };
  QCoro::Task<> task = awaitDone(&resumed);
  EXPECT_FALSE(resumed);
  ASSERT_TRUE(runLoopUntil([&] { return resumed; }));
}

TEST(RunInBackground, HandsBackMoveOnlyResultsAndVoid) {
  auto pointer = runTask(runInBackground([] { return std::make_unique<std::string>("moved"); }));
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(*pointer, "moved");
  bool ran = false;
  runTask(runInBackground([&ran] { ran = true; }));
  EXPECT_TRUE(ran);
}

TEST(RunInBackground, RethrowsTheExceptionItself) {
  EXPECT_THROW(runTask(runInBackground([]() -> int { throw std::runtime_error("disk full"); })),
               std::runtime_error);
  try {
    runTask(runInBackground([] { throw CustomError(17); }));
    FAIL() << "no exception";
  } catch (const CustomError& e) {
    EXPECT_EQ(e.code, 17);
  }
  // An int has no std::exception base, so this covers thrown values of any type.
  EXPECT_THROW(runTask(runInBackground([] { throw 5; })), int);
}

TEST(RunDetached, ReportsAFailureThatNobodyAwaits) {
  testing::UncaughtErrorCapture uncaught;
  int finished = 0;
  runDetached(failAfter(5ms, "detached failure", &finished));
  bool succeeded = false;
  runDetached(signalAfter(5ms, &succeeded));
  // Waiting for both tasks lets the check below prove that only the failing one was reported.
  ASSERT_TRUE(runLoopUntil([&] { return finished == 1 && succeeded; }));
  EXPECT_EQ(uncaught.messages(), std::vector<std::string>{"detached failure"});
}

}  // namespace
}  // namespace orvane::platform
