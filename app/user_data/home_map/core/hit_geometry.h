#pragma once

#include <vector>

namespace orvane::user_data {

// A point on the screen (pixels) or in a local plane (metres east and north).
struct PlanePoint {
  double x = 0;
  double y = 0;
};

// The distance from p to the nearest point of the segment from a to b (a
// itself when a and b coincide): the track hit test takes the smallest over
// a track's consecutive screen points.
double segmentDistance(PlanePoint p, PlanePoint a, PlanePoint b);

// One outline segment of a placed model, in metres east and north of its origin.
struct OutlineSegment {
  PlanePoint from;
  PlanePoint to;
};

// The largest distance from the model's origin of any outline segment end,
// metres; 0 without segments.
double modelOutlineRadius(const std::vector<OutlineSegment>& segments);

}  // namespace orvane::user_data
