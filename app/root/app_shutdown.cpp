#include "root/app_shutdown.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <chrono>
#include <string>

#include "platform/core/http_client.h"
#include "platform/core/log.h"

namespace orvane::root {
namespace {

// Room for the tasks of cancelled requests to try their next sources, each
// cancelled in turn, without holding up a closing application.
constexpr std::chrono::milliseconds kShutdownLimit{2000};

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
}

}  // namespace orvane::root
