#pragma once

// Conventions for asynchronous code.
//
// - An asynchronous operation returns QCoro::Task<T>; a failure is an exception
//   thrown through co_await. Tasks start at once and run on the thread that
//   started them (the UI loop); a co_await resumes on that thread.
// - A Task that nobody awaits keeps running when dropped, but its exception is
//   lost. Fire-and-forget work therefore goes through runDetached(task), which
//   passes a failure to reportUncaughtError.
// - A member coroutine keeps `this`: either the object outlives every suspension
//   or the coroutine copies what it needs into locals before its first co_await.
// - Blocking or CPU-heavy work runs in runInBackground; the UI loop never blocks.
// - Callback-style code completes an awaited result with Completer<T>.
// - `co_return x;` moves from x whenever x is a non-const lvalue of the
//   result type (QCoro's Task takes it by forwarding reference and moves), so
//   a member, a cache entry or a reference is returned as an explicit copy.

#include <QFuture>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::platform {

// Thrown by withTimeout when the limit passes first: "Timed out after 500 ms".
class TimeoutError : public std::runtime_error {
 public:
  explicit TimeoutError(std::chrono::milliseconds limit);
  std::chrono::milliseconds limit() const { return limit_; }

 private:
  std::chrono::milliseconds limit_;
};

// Completes after `duration` (milliseconds) of loop time.
QCoro::Task<> delay(std::chrono::milliseconds duration);

namespace detail {

template <typename T>
QCoro::Task<> reportFailure(QCoro::Task<T> task) {
  try {
    co_await task;
  } catch (...) {
    reportUncaughtError(std::current_exception());
  }
}

// Awaits the inner task for withTimeout. It owns the task, so the task's
// coroutine can finish after withTimeout has given up; its late result is
// dropped and a late failure only logged, since nobody is waiting for it.
template <typename T>
QCoro::Task<> forwardOutcome(QCoro::Task<T> task, Completer<T> outcome, std::chrono::milliseconds limit) {
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  std::optional<Value> value;
  std::exception_ptr error;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      value.emplace();
    } else {
      value.emplace(co_await task);
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (outcome.isCompleted()) {
    if (error) {
      logLine("[async] a task failed after its " + std::to_string(limit.count()) +
              " ms time-out: " + describeError(error));
    }
  } else if (error) {
    outcome.completeError(error);
  } else if constexpr (std::is_void_v<T>) {
    outcome.complete();
  } else {
    outcome.complete(std::move(*value));
  }
}

// Awaits `future` and resumes on a later turn of the calling thread's loop,
// also when the future has finished before it is awaited (QCoro's own awaiter
// then goes on at once): so the work's continuation never runs inside the call
// that started it, where its caller's state is still half-updated.
class NextLoopTurnAwaiter {
 public:
  explicit NextLoopTurnAwaiter(QFuture<void> future) : future_(std::move(future)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> waiter);
  void await_resume() const noexcept {}

 private:
  QFuture<void> future_;
};

}  // namespace detail

// Starts nothing new: attaches to `task` so that its failure is passed to
// reportUncaughtError, and lets it run to completion unawaited.
template <typename T>
void runDetached(QCoro::Task<T> task) {
  detail::reportFailure(std::move(task));
}

// The result or exception of `task`, or TimeoutError when `limit`
// (milliseconds) passes first. The task is not cancelled: it runs on in the
// background and whatever it produces late is discarded.
template <typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds limit) {
  Completer<T> outcome;
  detail::forwardOutcome(std::move(task), outcome, limit);
  // The timer lives in this coroutine's frame: whichever side wins, the frame
  // ends and takes the timer with it, so no timer outlives the wait.
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [outcome, limit] {
    if (!outcome.isCompleted()) outcome.completeError(std::make_exception_ptr(TimeoutError(limit)));
  });
  if (!outcome.isCompleted()) timer.start(limit);
  co_return co_await outcome;
}

// Runs `fn` on a thread of Qt's global pool and completes, on a later turn of
// the calling thread's loop, with its result. An exception from `fn` is rethrown by co_await as
// itself. `fn` must not touch objects that live on the calling thread: copy the
// inputs into it.
template <typename F>
auto runInBackground(F fn) -> QCoro::Task<std::decay_t<std::invoke_result_t<F&>>> {
  using R = std::decay_t<std::invoke_result_t<F&>>;
  using Value = std::conditional_t<std::is_void_v<R>, std::monostate, R>;
  struct Outcome {
    std::optional<Value> value;
    std::exception_ptr error;
  };
  // Shared because the pool thread writes it and this coroutine reads it after
  // the future has finished (the future's completion orders the two).
  auto outcome = std::make_shared<Outcome>();
  QFuture<void> done = QtConcurrent::run([fn = std::move(fn), outcome]() mutable {
    try {
      if constexpr (std::is_void_v<R>) {
        fn();
        outcome->value.emplace();
      } else {
        outcome->value.emplace(fn());
      }
    } catch (...) {
      outcome->error = std::current_exception();
    }
  });
  co_await detail::NextLoopTurnAwaiter(std::move(done));
  if (outcome->error) std::rethrow_exception(outcome->error);
  if constexpr (!std::is_void_v<R>) co_return std::move(*outcome->value);
}

}  // namespace orvane::platform
