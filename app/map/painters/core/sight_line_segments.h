#pragma once

#include <vector>

#include "map/painters/core/pin_sky_geometry.h"

namespace orvane::map {

// One drawn piece of the camera-to-scene line, screen points in logical
// pixels: the piece between the pins (`isMain`) or an extension beyond one.
struct SightLineSegment {
  PlanePoint start;
  PlanePoint end;
  bool isMain = true;
  friend bool operator==(const SightLineSegment&, const SightLineSegment&) = default;
};

// The pieces of the line from the camera point to the scene point in a view
// of `width` x `height`, each clipped to the view grown by 24 px on every
// side and kept when longer than 1 px: the main piece; then, with the unit
// direction u from camera to scene and L = 2 x the longer side + their
// distance, the piece from the camera back to camera - u L when the scene
// lies outside the grown view, and from the scene on to scene + u L when the
// camera lies outside it (left <= x < right, top <= y < bottom).
std::vector<SightLineSegment> sightLineSegments(PlanePoint camera, PlanePoint scene, double width, double height);

}  // namespace orvane::map
