#include "viewfinder/models/core/guard_band_clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace orvane::viewfinder {

namespace {

// A plane through the eye (or the near plane) as a·x + b·y + c·z + d ≥ 0
// inside, in camera space (x right, y up, z ahead).
struct ClipPlane {
  double a, b, c, d;
  double distance(const CameraPoint& p) const { return a * p.x + b * p.y + c * p.z + d; }
};

std::uint32_t lerpArgb(std::uint32_t from, std::uint32_t to, double t) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double x = static_cast<double>((from >> shift) & 0xFF), y = static_cast<double>((to >> shift) & 0xFF);
    out |= static_cast<std::uint32_t>(std::clamp<long>(std::lround(x + (y - x) * t), 0, 255)) << shift;
  }
  return out;
}

CameraClipVertex lerpVertex(const CameraClipVertex& p, const CameraClipVertex& q, double t) {
  CameraClipVertex v;
  v.point = {p.point.x + (q.point.x - p.point.x) * t, p.point.y + (q.point.y - p.point.y) * t,
             p.point.z + (q.point.z - p.point.z) * t};
  v.u = p.u + (q.u - p.u) * t;
  v.v = p.v + (q.v - p.v) * t;
  v.colour = lerpArgb(p.colour, q.colour, t);
  return v;
}

}  // namespace

std::vector<CameraClipVertex> clipTriangleToGuardBand(const ViewProjection& projection, const CameraClipVertex& a,
                                                const CameraClipVertex& b, const CameraClipVertex& c) {
  // Screen x = cx + f·x/z lies in [−m, W + m] and screen y = cy − f·y/z in
  // [−m, H + m]: each bound is a plane through the eye.
  const double f = projection.focalScale, m = kGuardBandMargin;
  const double cx = projection.centreX, cy = projection.centreY;
  const double w = projection.viewport.width, h = projection.viewport.height;
  const std::array<ClipPlane, 5> planes = {ClipPlane{0, 0, 1, -projection.nearLimit}, ClipPlane{f, 0, cx + m, 0},
                                           ClipPlane{-f, 0, w + m - cx, 0}, ClipPlane{0, -f, cy + m, 0},
                                           ClipPlane{0, f, h + m - cy, 0}};
  for (const ClipPlane& plane : planes) {
    if (plane.distance(a.point) < 0 && plane.distance(b.point) < 0 && plane.distance(c.point) < 0) return {};
  }
  std::vector<CameraClipVertex> polygon = {a, b, c};
  std::vector<CameraClipVertex> next;
  for (const ClipPlane& plane : planes) {
    next.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const CameraClipVertex& p = polygon[(i + polygon.size() - 1) % polygon.size()];
      const CameraClipVertex& q = polygon[i];
      const double dp = plane.distance(p.point), dq = plane.distance(q.point);
      if ((dp >= 0) != (dq >= 0)) {
        const double t = std::abs(dp - dq) < 1e-12 ? 0 : std::clamp(dp / (dp - dq), 0.0, 1.0);
        next.push_back(lerpVertex(p, q, t));
      }
      if (dq >= 0) next.push_back(q);
    }
    polygon.swap(next);
    if (polygon.size() < 3) return {};
  }
  return polygon;
}

}  // namespace orvane::viewfinder
