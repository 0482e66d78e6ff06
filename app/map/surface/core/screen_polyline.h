#pragma once

#include <vector>

#include "common/geo/web_mercator.h"
#include "map/surface/core/map_camera.h"

namespace orvane::map {

// A point closer than this to the last one drawn adds nothing a viewer sees.
inline constexpr double kPolylineThinningPixels = 0.5;
// A point this close to the straight stroke between its kept neighbours moves
// an antialiased line by less than a viewer sees.
inline constexpr double kPolylineDeviationPixels = 0.25;

// A horizontal offset in world pixels at zoom 0 taken onto the copy of the
// world nearest zero: within [-128, 128].
inline double nearestCopyOffset(double dx) {
  while (dx > 128) dx -= 256;
  while (dx < -128) dx += 256;
  return dx;
}

// The screen points of a line given in world pixels at zoom 0, as the camera
// shows it: on a map that wraps, each point is taken on the copy of the world
// nearest the camera centre; a point within `thinningPixels` of the last kept
// one is skipped, but a last point apart from the one before is kept so the
// line ends where it should; then the points that lie within
// `deviationPixels` (when above zero) of the stroke between the kept ones
// are dropped.
std::vector<common::PlanePoint> screenPolyline(const MapCamera& camera, const MapViewport& viewport,
                                               const std::vector<common::PlanePoint>& world, bool wraps,
                                               double thinningPixels = kPolylineThinningPixels,
                                               double deviationPixels = kPolylineDeviationPixels);

// The points, first and last kept, without those that lie within
// `tolerance` of the segment between their nearest kept neighbours.
std::vector<common::PlanePoint> withoutStraightRuns(const std::vector<common::PlanePoint>& points, double tolerance);

}  // namespace orvane::map
