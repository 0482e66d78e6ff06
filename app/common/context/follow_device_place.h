#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::common::inline context {

// Whether the planning place follows the device position: set when the
// device position was applied as the planning place, cleared when the user
// picks a place. One flag for the process. Used on the UI thread.
platform::ValueNotifier<bool>& followDevicePlaceFlag();

}  // namespace orvane::common::context
