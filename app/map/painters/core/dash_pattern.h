#pragma once

#include <vector>

#include "map/painters/core/pin_sky_geometry.h"

namespace orvane::map {

// The dashes of a dashed line from `from` to `to`: a dash from distance s to
// min(s + dash, length), then s moves past it by the gap, while s < length.
// None for a line of length 0.
std::vector<ScreenSegment> dashPieces(PlanePoint from, PlanePoint to, double dash = 10, double gap = 7);

}  // namespace orvane::map
