#include "platform/core/async.h"

#include <qcoro/qcorotimer.h>

namespace orvane::platform {

TimeoutError::TimeoutError(std::chrono::milliseconds limit)
    : std::runtime_error("Timed out after " + std::to_string(limit.count()) + " ms"), limit_(limit) {}

QCoro::Task<> delay(std::chrono::milliseconds duration) { co_await QCoro::sleepFor(duration); }

void detail::NextLoopTurnAwaiter::await_suspend(std::coroutine_handle<> waiter) {
  // A watcher given a finished future still reports it through a posted
  // event, so the resumption always comes from the loop.
  auto* watcher = new QFutureWatcher<void>();
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, waiter] {
    watcher->deleteLater();
    waiter.resume();
  });
  watcher->setFuture(future_);
}

}  // namespace orvane::platform
