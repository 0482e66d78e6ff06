#pragma once

#include <string>

#include "platform/core/value_notifier.h"

namespace orvane::map {

// The ground elevation at each launch's pad (km), sampled by the rocket
// transit layer from the elevation tiles; process-wide, UI thread.

// Stores the pad elevation of a launch; a value that is not finite is
// ignored, and only a changed value bumps the revision.
void setLaunchPadElevationKm(const std::string& launchId, double km);

// The stored pad elevation (km), 0 when none is known.
double launchPadElevationKm(const std::string& launchId);

// Incremented whenever a pad elevation changes; views that use them listen.
platform::ValueNotifier<int>& launchPadElevationRevision();

}  // namespace orvane::map
