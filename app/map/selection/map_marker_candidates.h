#pragma once

#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/selection/tap_point_pick.h"
#include "map/state/home_map_items.h"

namespace orvane::map {

// How far (world pixels at the camera zoom) a marker may stand from a tap and
// still be one of its candidates.
inline constexpr double kMarkerCandidateRadius = 28;

// The markers of `markers` that select something when tapped and stand within
// `radius` world pixels of `point` at `zoom`, nearest first (the one drawn on
// top first among equals). Shared markers ("pm_") come from the backend,
// everything else is local. Pin dots and the two home pins are left out: a pin
// dot stands for its marker, and the pins toggle their own selection. No
// zoom: no candidates.
std::vector<SelectionCandidate> markerCandidatesAt(const HomeMapItems::Markers& markers,
                                                   const common::GeoPoint& point, std::optional<double> zoom,
                                                   double radius = kMarkerCandidateRadius);

}  // namespace orvane::map
