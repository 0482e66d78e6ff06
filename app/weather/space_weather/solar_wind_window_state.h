#pragma once

#include "base/duration.h"
#include "platform/core/value_notifier.h"

namespace orvane::weather {

// The solar-wind window, app-wide: created with 1 day, kept for the life of
// the process and never stored. Views listen to it; setSolarWindWindow
// changes it.
platform::ValueNotifier<base::Duration>& solarWindWindow();

// Sets the window; its listeners are told when it changed.
void setSolarWindWindow(base::Duration window);

}  // namespace orvane::weather
