#pragma once

#include <cstdint>
#include <vector>

#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {

// A triangle corner in camera space with what it carries to the picture.
struct ClipVertex {
  CameraPoint point{};
  double u = 0;
  double v = 0;
  std::uint32_t colour = 0xFFFFFFFFu;
};

// The exact clip: the part of the triangle at least `nearLimit` ahead of the
// eye, as a convex polygon of 0, 3 or 4 corners (the attributes interpolated
// along the cut edges). Draw it as a fan from its first corner.
std::vector<ClipVertex> clipTriangleToNearPlane(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                                                double nearLimit);

// The simple clip: one triangle whose corners behind the plane are moved onto
// it along the edge towards the nearest corner in front; none when no corner
// is in front. Cheaper than the exact clip and loses the sliver a cut quad
// would keep.
std::vector<ClipVertex> simpleClipTriangleToNearPlane(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                                                      double nearLimit);

}  // namespace orvane::viewfinder
