#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::common::inline net {

// Whether the device has a network connection, kept current from the
// system's reachability reports (isDeviceOffline answers the same). Created
// on first use, with the answer of that moment. Used on the UI thread.
platform::ValueNotifier<bool>& onlineFlag();

// Reads the connection state again into onlineFlag (after a retry, or when a
// test replaces the offline test).
void refreshOnlineFlag();

}  // namespace orvane::common::net
