#pragma once

#include <vector>

#include "common/geo/web_mercator.h"
#include "map/surface/core/map_camera.h"

namespace orvane::map {

// A point closer than this to the last one drawn adds nothing a viewer sees.
inline constexpr double kPolylineThinningPixels = 0.5;

// The screen points of a line given in world pixels at zoom 0, as the camera
// shows it: on a map that wraps, each point is taken on the copy of the world
// nearest the camera centre; a point within `thinningPixels` of the last kept
// one is skipped, but a last point apart from the one before is kept so the
// line ends where it should.
std::vector<common::PlanePoint> screenPolyline(const MapCamera& camera, const MapViewport& viewport,
                                               const std::vector<common::PlanePoint>& world, bool wraps,
                                               double thinningPixels = kPolylineThinningPixels);

}  // namespace orvane::map
