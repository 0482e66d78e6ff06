#include "platform/core/async.h"

#include <qcoro/qcorotimer.h>

namespace orvane::platform {

TimeoutError::TimeoutError(std::chrono::milliseconds limit)
    : std::runtime_error("Timed out after " + std::to_string(limit.count()) + " ms"), limit_(limit) {}

QCoro::Task<> delay(std::chrono::milliseconds duration) {
  // Qt's default coarse timer may fire up to 5 % early; a camera holding its
  // shutter for the exposure, like every other caller, needs at least the duration.
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setSingleShot(true);
  timer.start(duration);
  co_await timer;
}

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
