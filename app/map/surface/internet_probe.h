#pragma once

#include <qcoro/qcorotask.h>

#include <array>
#include <string>

namespace orvane::map {

// A connectivity-check page of an operating-system vendor and the text its
// answer holds.
struct ConnectivityCheck {
  std::string url;
  std::string expectedText;
};

// The two pages asked; start-up and tests may replace them. UI thread.
std::array<ConnectivityCheck, 2>& connectivityChecks();

// Whether the internet answers: both pages asked at once with an 8 s limit;
// true when either answers 200 with its expected text. Errors count as false.
QCoro::Task<bool> probeInternet();
// Probes started and not yet finished.
int internetProbesInFlight();

}  // namespace orvane::map
