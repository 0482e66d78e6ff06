#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <chrono>
#include <functional>

namespace orvane::testing {

// Runs the Qt event loop until the condition holds or the time is up; returns
// whether it holds. Tests wait on state this way, never by sleeping.
inline bool runLoopUntil(const std::function<bool()>& condition,
                         std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  QDeadlineTimer deadline(limit);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

// Runs the event loop for the given time, for tests that check that something
// does not happen.
inline void runLoopFor(std::chrono::milliseconds span) {
  QDeadlineTimer deadline(span);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                    static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
  }
}

}  // namespace orvane::testing
