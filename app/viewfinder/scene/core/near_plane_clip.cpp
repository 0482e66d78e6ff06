#include "viewfinder/scene/core/near_plane_clip.h"

#include <array>
#include <cmath>

namespace orvane::viewfinder {

namespace {

std::uint32_t mixColour(std::uint32_t p, std::uint32_t q, double t) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double a = static_cast<double>((p >> shift) & 0xFF);
    const double b = static_cast<double>((q >> shift) & 0xFF);
    out |= static_cast<std::uint32_t>(std::lround(a + (b - a) * t)) << shift;
  }
  return out;
}

// The point of segment p→q where z equals the near limit.
ClipVertex cutAt(const ClipVertex& p, const ClipVertex& q, double nearLimit) {
  const double t = (nearLimit - p.point.z) / (q.point.z - p.point.z);
  ClipVertex out;
  out.point = {p.point.x + (q.point.x - p.point.x) * t, p.point.y + (q.point.y - p.point.y) * t, nearLimit};
  out.u = p.u + (q.u - p.u) * t;
  out.v = p.v + (q.v - p.v) * t;
  out.colour = mixColour(p.colour, q.colour, t);
  return out;
}

}  // namespace

std::vector<ClipVertex> clipTriangleToNearPlane(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                                                double nearLimit) {
  const std::array<const ClipVertex*, 3> corners{&a, &b, &c};
  std::vector<ClipVertex> out;
  out.reserve(4);
  for (std::size_t i = 0; i < 3; ++i) {
    const ClipVertex& p = *corners[i];
    const ClipVertex& q = *corners[(i + 1) % 3];
    const bool pIn = p.point.z >= nearLimit;
    const bool qIn = q.point.z >= nearLimit;
    if (pIn) out.push_back(p);
    if (pIn != qIn) out.push_back(cutAt(p, q, nearLimit));
  }
  if (out.size() < 3) out.clear();
  return out;
}

std::vector<ClipVertex> simpleClipTriangleToNearPlane(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                                                      double nearLimit) {
  std::array<ClipVertex, 3> corners{a, b, c};
  int nearest = -1;
  for (int i = 0; i < 3; ++i) {
    if (corners[i].point.z >= nearLimit && (nearest < 0 || corners[i].point.z > corners[nearest].point.z)) nearest = i;
  }
  if (nearest < 0) return {};
  for (auto& corner : corners) {
    if (corner.point.z < nearLimit) corner = cutAt(corner, corners[nearest], nearLimit);
  }
  return {corners.begin(), corners.end()};
}

}  // namespace orvane::viewfinder
