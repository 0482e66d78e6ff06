#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::viewfinder {

// True while the AR view was opened at the device's current position instead
// of the planning place; the AR header then says so. UI thread.
platform::ValueNotifier<bool>& arUsesCurrentLocation();

}  // namespace orvane::viewfinder
