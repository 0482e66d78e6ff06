#pragma once

#include "common/geo/geo_point.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// The app-wide planning place follows the active pin: 600 ms after the last
// change of a pin, the pin selection, the map's settle counter or the
// viewfinder mode, unless it follows the device location or the viewfinder
// holds a place of its own. UI thread, for the process.

// True while the viewfinder has set a planning place of its own.
platform::ValueNotifier<bool>& viewfinderHoldsPlanningPlace();
// True while the home page shows the 3D viewfinder.
platform::ValueNotifier<bool>& viewfinderModeActive();

// Installs the rule once per process (later calls do nothing); the listeners
// stay for the life of the process.
void followPinsWithPlanningPlace();

// Makes the active pin's place (the camera pin's while the viewfinder is on)
// the planning place unless the device location or the viewfinder decides
// it, or it is the planning place already.
void syncPlanningPlaceWithPins();

// The place the viewfinder looks from: the camera pin when it is placed,
// else the default viewer location.
common::GeoPoint sceneLocation();

// Whether a follow-up waits for its 600 ms.
bool pinFollowPending();
// Drops the pending follow-up (tests).
void cancelPinFollowForTesting();
// Removes the rule and clears the viewfinder's two flags, so that the next
// home map host installs it as in a new process (tests).
void forgetPinFollowingForTesting();

}  // namespace orvane::map
