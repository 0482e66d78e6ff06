#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::map {

// True while the station passes view is open in the home side panel: the
// sky dome then stands on the map centre. UI thread.
platform::ValueNotifier<bool>& stationPassViewOpen();

}  // namespace orvane::map
