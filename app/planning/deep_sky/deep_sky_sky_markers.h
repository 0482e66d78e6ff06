#pragma once

#include <vector>

#include "map/painters/core/pin_sky_items.h"
#include "map/painters/sky_markers.h"

namespace orvane::planning {

// The home map's markers of the selected deep-sky object ("deepSky:selected",
// while it is chosen and its kind is shown) and of the selected asteroid
// ("asteroid:selected", isAsteroid), each only while at or above the horizon
// at the observer's time and place. UI thread.
std::vector<map::SkyMarker> buildDeepSkyMarkers(const map::SkyObserver& observer);

}  // namespace orvane::planning
