#pragma once

#include <vector>

#include "map/overlays/controller/home_map_controller.h"
#include "map/overlays/markers/core/marker_drag_geometry.h"

namespace orvane::map {

// The snap points of the markers on the map that a dragged pin may stand on:
// the shared markers ("pm_") first, then the user's own markers ("um_"), each
// in the map's order; labelled with the marker's title.
std::vector<SnapCandidate> markerSnapPoints(const HomeMapController::Markers& markers);

// The snap points of the plan shots on the map (ids "plan_shot:...").
std::vector<SnapCandidate> planShotSnapPoints(const HomeMapController::Markers& markers);

}  // namespace orvane::map
