#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>

namespace orvane::testing {

namespace detail {

// Handles the events that are due, sleeping until one comes but no longer
// than `wait`. (processEvents(flags, ms) drops WaitForMoreEvents and so spins
// on an idle loop, burning a core per waiting test.)
inline void processEventsWaitingAtMost(std::chrono::milliseconds wait) {
  QTimer wakeUp;
  wakeUp.setSingleShot(true);
  wakeUp.setTimerType(Qt::PreciseTimer);
  wakeUp.start(wait);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace detail

// Runs the Qt event loop until the condition holds or the time is up; returns
// whether it holds. Tests wait on state this way, never by sleeping. The
// condition is checked after every event and at least every 20 ms, so state
// that another thread sets without posting an event is seen too.
inline bool runLoopUntil(const std::function<bool()>& condition,
                         std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  QDeadlineTimer deadline(limit);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    detail::processEventsWaitingAtMost(std::chrono::milliseconds(20));
  }
  return true;
}

// Runs the event loop for the given time, for tests that check that something
// does not happen.
inline void runLoopFor(std::chrono::milliseconds span) {
  QDeadlineTimer deadline(span);
  while (!deadline.hasExpired()) {
    detail::processEventsWaitingAtMost(std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime())));
  }
}

}  // namespace orvane::testing
