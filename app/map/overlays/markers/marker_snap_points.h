#pragma once

#include <vector>

#include "map/overlays/markers/core/marker_drag_geometry.h"
#include "map/state/home_map_items.h"

namespace orvane::map {

// The snap points of the markers on the map that a dragged pin may stand on:
// the shared markers ("pm_") first, then the user's own markers ("um_"), each
// in the map's order; labelled with the marker's title.
std::vector<SnapCandidate> markerSnapPoints(const HomeMapItems::Markers& markers);

// The snap points of the plan shots on the map (ids "plan_shot:...").
std::vector<SnapCandidate> planShotSnapPoints(const HomeMapItems::Markers& markers);

}  // namespace orvane::map
