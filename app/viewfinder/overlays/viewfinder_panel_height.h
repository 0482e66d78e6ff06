#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::viewfinder {

// The height, in logical pixels, of the date-time panel shown over the
// viewfinder as last measured; 0 while none is shown. The viewfinder's other
// overlays keep clear of it.
platform::ValueNotifier<double>& viewfinderPanelHeight();

}  // namespace orvane::viewfinder
