#pragma once

#include <qcoro/qcorotask.h>

#include <array>
#include <string>

#include "platform/core/value_notifier.h"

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

// Whether the last probe after the home map's base tiles failed found no
// internet although the device reports a connection: the app is then offline
// in all but name, and says so as it does offline. Cleared when base tiles
// load again. UI thread.
platform::ValueNotifier<bool>& internetUnreachable();
// Counts the user's requests to load the home map's base tiles again; every
// shown home map listens and starts its tiles over.
platform::ValueNotifier<int>& baseTileRetryRequests();

}  // namespace orvane::map
