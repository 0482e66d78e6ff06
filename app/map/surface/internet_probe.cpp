/*
 * Decides whether the internet is reachable by fetching two known pages side by side and accepting
 * either one, and holds the process-wide notifiers and counter that go with it.
 */
#include "map/surface/internet_probe.h"

#include <chrono>

#include "platform/core/http_client.h"
#include "platform/core/http_error.h"

namespace orvane::map {
namespace {

QCoro::Task<bool> answers(ConnectivityCheck check) {
  try {
    const platform::HttpClient client;
    const auto response = co_await client.get(check.url, {}, std::chrono::seconds(8));
    // The text is checked as well as the status, because a network's login page may also answer
    // 200.
    co_return response.status == 200 && response.body.find(check.expectedText) != std::string::npos;
  } catch (const platform::HttpError&) {
    co_return false;
  }
}

int probesInFlight = 0;

}  // namespace

int internetProbesInFlight() { return probesInFlight; }

std::array<ConnectivityCheck, 2>& connectivityChecks() {
  static std::array<ConnectivityCheck, 2> checks{{
      {"http://captive.apple.com/hotspot-detect.html", "Success"},
      {"http://www.msftconnecttest.com/connecttest.txt", "Microsoft Connect Test"},
  }};
  return checks;
}

platform::ValueNotifier<bool>& internetUnreachable() {
  static platform::ValueNotifier<bool> unreachable(false);
  return unreachable;
}

platform::ValueNotifier<int>& baseTileRetryRequests() {
  static platform::ValueNotifier<int> requests(0);
  return requests;
}

QCoro::Task<bool> probeInternet() {
  // A copy, so replacing the checks during a probe does not affect it.
  const auto checks = connectivityChecks();
  // The destructor lowers the count on every way out, an exception included.
  struct InFlight {
    InFlight() { ++probesInFlight; }
    ~InFlight() { --probesInFlight; }
  } inFlight;
  // Both tasks start before the first wait, so their time limits overlap.
  auto first = answers(checks[0]);
  auto second = answers(checks[1]);
  const bool a = co_await first;
  const bool b = co_await second;
  co_return a || b;
}

}  // namespace orvane::map
