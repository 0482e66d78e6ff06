#pragma once

#include <optional>

#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// Terrain vertices whose azimuth lies far outside the view are not projected
// while the eye stands at the terrain's centre: the sector the camera can
// show, around its heading, with half a radian to spare.
struct AzimuthCulling {
  double heading = 0;  // radians clockwise from north, 0 .. 2π
  double limit = 0;    // radians either side of the heading
};

// The culling of a frame, or none when it does not apply: the eye 5 m or
// more from the scene origin horizontally, the full-sphere projection, a
// vertical field of view of 1.3 rad or more, or a view whose |pitch| plus
// half its vertical extent reaches 1.1 rad. half = atan(tan(fov / 2) × zoom)
// (zoom: the rectilinear divisor, else 1); tilt = |pitch| + half; limit =
// (width / height) × (fov / 2) × zoom / cos(tilt) + 0.5.
std::optional<AzimuthCulling> azimuthCullingFor(const ViewCameraPose& pose, ViewportSize size);

// Whether a vertex at `azimuth` (radians clockwise from north, any turn)
// lies beyond the limit; a NaN azimuth (the mesh's centre) never does.
bool isOutsideAzimuthLimit(const AzimuthCulling& culling, double azimuth);

}  // namespace orvane::viewfinder
