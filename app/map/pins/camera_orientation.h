#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::map {

// Publishes the camera's orientation (portrait or landscape) and stores it
// under "PREF_HOME_MAP_CAMERA_PORTRAIT".
void setCameraPortrait(bool portrait);

// True while the depth-of-field sheet of the camera pin is shown; the home
// map draws the sharp zone while it is.
platform::ValueNotifier<bool>& depthOfFieldSheetOpen();

}  // namespace orvane::map
