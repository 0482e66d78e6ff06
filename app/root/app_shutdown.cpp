#include "root/app_shutdown.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThreadPool>
#include <chrono>
#include <string>

#include "platform/core/http_client.h"
#include "platform/core/log.h"

namespace orvane::root {
namespace {

// Room for the tasks of cancelled requests to try their next sources, each
// cancelled in turn, without holding up a closing application.
constexpr std::chrono::milliseconds kShutdownLimit{2000};
// Room for background work already started (a scene render takes about a
// second on a slow machine) to end.
constexpr std::chrono::milliseconds kBackgroundLimit{5000};

}  // namespace

void appShutdown() {
  const QDeadlineTimer deadline(kShutdownLimit);
  // Calls already posted for the next turn (a host channel answers there)
  // run first, so that they end rather than stay suspended.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // A task whose request ended may send another on a later turn of the loop;
  // each round cancels those too.
  while (platform::httpRequestsInFlight() > 0 && !deadline.hasExpired()) {
    platform::cancelHttpRequests();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  if (const std::size_t left = platform::httpRequestsInFlight(); left > 0) {
    platform::logLine("[shutdown] " + std::to_string(left) + " web requests still in flight at the end");
  }
  // Background work (a render, a computation) must not outlive the
  // application objects it reaches, such as the font database; its results
  // then come back on the loop and are dropped by their owners.
  // A result delivered on the loop can start the next step of its task (a
  // file read after an index read): rounds go on until one starts nothing.
  QThreadPool& pool = *QThreadPool::globalInstance();
  const QDeadlineTimer backgroundDeadline(kBackgroundLimit);
  for (;;) {
    if (!pool.waitForDone(static_cast<int>(backgroundDeadline.remainingTime()))) {
      platform::logLine("[shutdown] background work still running at the end");
      break;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (pool.activeThreadCount() == 0 || backgroundDeadline.hasExpired()) break;
  }
}

}  // namespace orvane::root
