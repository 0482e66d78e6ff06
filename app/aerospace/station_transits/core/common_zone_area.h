#pragma once

#include <vector>

#include "aerospace/satellites/core/lat_lng_pair.h"

namespace orvane::aerospace {

// The area (km², on a sphere of radius 6371 km) of a zone outlined by
// latitude/longitude points in degrees, whatever its winding; 0 for fewer
// than three points.
double commonZoneAreaKm2(const std::vector<LatLngPair>& outline);

}  // namespace orvane::aerospace
