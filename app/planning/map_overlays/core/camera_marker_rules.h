#pragma once

#include <optional>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::planning {

// Whether a point stands on a camera marker: inside one of its footprint
// rings (even-odd) when it has a footprint, else nearer to its point than
// the standing radius, half its width but at least 1 metre (haversine,
// mean radius 6371008.8 m).
bool standsOnCameraMarkerShape(const std::optional<std::vector<std::vector<common::GeoPoint>>>& footprint,
                               const common::GeoPoint& markerPoint, std::optional<double> width,
                               const common::GeoPoint& point);

}  // namespace orvane::planning
