#include "user_data/home_map/core/hit_geometry.h"

#include <algorithm>
#include <cmath>

namespace orvane::user_data {

double segmentDistance(common::PlanePoint p, common::PlanePoint a, common::PlanePoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  common::PlanePoint nearest = a;
  if (lengthSquared > 0) {
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    nearest = {a.x + t * dx, a.y + t * dy};
  }
  return std::hypot(p.x - nearest.x, p.y - nearest.y);
}

double modelOutlineRadius(const std::vector<OutlineSegment>& segments) {
  double radius = 0;
  for (const OutlineSegment& segment : segments) {
    radius = std::max({radius, std::hypot(segment.from.x, segment.from.y), std::hypot(segment.to.x, segment.to.y)});
  }
  return radius;
}

}  // namespace orvane::user_data
