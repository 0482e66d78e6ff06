#pragma once

#include <vector>

#include "common/geo/plane_point.h"
#include "common/models/core/outline_geometry.h"

namespace orvane::user_data {

// The distance from p to the nearest point of the segment from a to b (a
// itself when a and b coincide): the track hit test takes the smallest over
// a track's consecutive screen points.
double segmentDistance(common::PlanePoint p, common::PlanePoint a, common::PlanePoint b);

using common::OutlineSegment;

// The largest distance from the model's origin of any outline segment end,
// metres; 0 without segments.
double modelOutlineRadius(const std::vector<OutlineSegment>& segments);

}  // namespace orvane::user_data
