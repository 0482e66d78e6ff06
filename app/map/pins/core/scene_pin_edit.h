#pragma once

namespace orvane::map {

// Whether a value typed into the scene pin's distance or azimuth editor may
// be applied: finite; a distance above 0; an azimuth in 0 <= a < 360.
bool validateSceneEditValue(double value, bool distanceMode);

}  // namespace orvane::map
