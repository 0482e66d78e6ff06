#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::viewfinder {

// The revision of the viewfinder's satellite overlay: raised by one whenever
// the spacecraft it should draw change (the transit spacecraft published or
// cleared), so that it redraws. Process-wide, UI loop.
platform::ValueNotifier<int>& viewfinderSatelliteRevision();

}  // namespace orvane::viewfinder
