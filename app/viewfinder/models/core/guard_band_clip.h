#pragma once

#include <optional>
#include <vector>

#include "viewfinder/scene/core/near_plane_clip.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// Clips a camera-space triangle of a rectilinear projection to the space at
// least the near limit ahead of the eye and inside the canvas grown by 160 px
// on every side, plane by plane, attributes interpolated along the cut edges.
// Empty when all three corners lie outside one plane or fewer than three
// corners remain; else a convex polygon to draw as a fan from its first
// corner.
std::vector<CameraClipVertex> clipTriangleToGuardBand(const ViewProjection& projection, const CameraClipVertex& a,
                                                      const CameraClipVertex& b, const CameraClipVertex& c);

}  // namespace orvane::viewfinder
