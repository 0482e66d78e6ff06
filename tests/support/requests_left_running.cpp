#include "support/requests_left_running.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <chrono>

#include "platform/core/http_requests_in_flight.h"
#include "support/async_test_helpers.h"

namespace orvane::testing {
namespace {

using namespace std::chrono_literals;

// Room for an answer a local server has already sent to arrive; a request
// that waits on a stalled peer or on its own time limit takes longer.
constexpr std::chrono::milliseconds kSettle = 1s;
// Room for the tasks of cancelled requests to try their next sources, each
// cancelled in turn.
constexpr std::chrono::milliseconds kCancelLimit = 2s;

bool anySentAfter(std::uint64_t serial) {
  for (const auto& request : platform::httpRequestsInFlightList()) {
    if (request.serial > serial) return true;
  }
  return false;
}

}  // namespace

void endRequestsLeftRunning(std::uint64_t sentAfter) {
  if (!anySentAfter(sentAfter)) return;
  runLoopUntil([&] { return !anySentAfter(sentAfter); }, kSettle);
  for (const auto& request : platform::httpRequestsInFlightList()) {
    if (request.serial > sentAfter) {
      ADD_FAILURE() << "request still running at the end of the test: " << request.url;
    }
  }
  // A cancelled request's task may send the next one on a later turn of
  // the loop; each round cancels those too.
  const QDeadlineTimer deadline(kCancelLimit);
  while (anySentAfter(sentAfter) && !deadline.hasExpired()) {
    platform::cancelHttpRequestsSentAfter(sentAfter);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  if (anySentAfter(sentAfter)) {
    ADD_FAILURE() << "requests still sent " << kCancelLimit.count() << " ms after the test's were cancelled";
  }
}

}  // namespace orvane::testing
