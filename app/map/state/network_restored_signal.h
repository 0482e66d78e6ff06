#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::map {

// Raised by one each time the network comes back after it was lost; the
// views that fetch reload on it. UI thread only.
platform::ValueNotifier<int>& networkRestoredSignal();

// Raises networkRestoredSignal by one.
void signalNetworkRestored();

}  // namespace orvane::map
