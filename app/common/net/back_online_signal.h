#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::common::inline net {

// Grows by one each time the network connection comes back after the device
// reported none (onlineFlag turning true again); carries nothing else. Cards
// that show network data reload on it. Created on first use. UI thread only.
platform::ValueNotifier<int>& backOnlineSignal();

}  // namespace orvane::common::net
