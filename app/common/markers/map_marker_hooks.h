#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::common::inline markers {

// What the map features do when a shared marker moves; the home map and the
// marker editor install them at start-up.

// Brings the map item with that id into focus, at the position when one is given.
using MapFocusRequester = std::function<void(const std::string& itemId, const std::optional<GeoPoint>& position)>;
// Moves the marker being edited to the point when its map id matches (or
// remembers the move for it).
using EditedMarkerMover = std::function<void(const std::string& mapMarkerId, const GeoPoint& point)>;

// Install a hook and return the previous one.
MapFocusRequester setMapFocusRequester(MapFocusRequester requester);
EditedMarkerMover setEditedMarkerMover(EditedMarkerMover mover);

// Calls the installed hook; without one, logs that the map is not available.
void requestMapFocus(const std::string& itemId, const std::optional<GeoPoint>& position);
void moveEditedMarker(const std::string& mapMarkerId, const GeoPoint& point);

}  // namespace orvane::common::markers
