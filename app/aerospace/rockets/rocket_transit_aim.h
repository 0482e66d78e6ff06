#pragma once

#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// A tap on the map while a launch's transit lines are shown: moves the
// planning place and time to the nearest Sun (or earlier Moon) transit,
// switches on the viewfinder's transit overlay and aims the camera at that
// body. True when it aimed the camera.
bool aimAtRocketTransitFromTap(const common::GeoPoint& tapped);

}  // namespace orvane::aerospace
