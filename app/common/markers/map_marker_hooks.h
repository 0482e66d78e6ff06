#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::common::inline markers {

// What the map features do when a shared marker moves (MarkersMapPort in
// ports.h); without the map, each logs that it is not available.
void requestMapFocus(const std::string& itemId, const std::optional<GeoPoint>& position);
void moveEditedMarker(const std::string& mapMarkerId, const GeoPoint& point);

}  // namespace orvane::common::markers
