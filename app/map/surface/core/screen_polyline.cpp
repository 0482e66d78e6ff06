#include "map/surface/core/screen_polyline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace orvane::map {
namespace {

// Squared distance from p to the segment a-b.
double squaredDistanceToSegment(const common::PlanePoint& p, const common::PlanePoint& a, const common::PlanePoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
  const double ex = p.x - (a.x + t * dx);
  const double ey = p.y - (a.y + t * dy);
  return ex * ex + ey * ey;
}

}  // namespace

std::vector<common::PlanePoint> withoutStraightRuns(const std::vector<common::PlanePoint>& points, double tolerance) {
  if (points.size() < 3) return points;
  const double limit = tolerance * tolerance;
  std::vector<bool> kept(points.size(), false);
  kept.front() = kept.back() = true;
  // Splits each run at its farthest point while that lies beyond the tolerance.
  std::vector<std::pair<std::size_t, std::size_t>> runs{{0, points.size() - 1}};
  while (!runs.empty()) {
    const auto [first, last] = runs.back();
    runs.pop_back();
    double farthest = 0;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
      const double d = squaredDistanceToSegment(points[i], points[first], points[last]);
      if (d > farthest) {
        farthest = d;
        at = i;
      }
    }
    if (farthest <= limit) continue;
    kept[at] = true;
    if (at - first > 1) runs.emplace_back(first, at);
    if (last - at > 1) runs.emplace_back(at, last);
  }
  std::vector<common::PlanePoint> out;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (kept[i]) out.push_back(points[i]);
  }
  return out;
}

std::vector<common::PlanePoint> screenPolyline(const MapCamera& camera, const MapViewport& viewport,
                                               const std::vector<common::PlanePoint>& world, bool wraps,
                                               double thinningPixels, double deviationPixels) {
  // The camera's transform once per line, not its trigonometry per point.
  const double scale = std::exp2(camera.zoom);
  const double radians = camera.rotationDeg * std::numbers::pi / 180.0;
  const double c = std::cos(radians) * scale;
  const double s = std::sin(radians) * scale;
  const double midX = viewport.width / 2;
  const double midY = viewport.height / 2;
  const double limit = thinningPixels * thinningPixels;
  std::vector<common::PlanePoint> out;
  out.reserve(world.size());
  bool pending = false;  // the last point read was skipped
  common::PlanePoint last{};
  for (const common::PlanePoint& point : world) {
    double dx = point.x - camera.centre.x;
    if (wraps) {
      while (dx > 128) dx -= 256;
      while (dx < -128) dx += 256;
    }
    const double dy = point.y - camera.centre.y;
    last = {midX + dx * c - dy * s, midY + dx * s + dy * c};
    if (!out.empty()) {
      const double ex = last.x - out.back().x;
      const double ey = last.y - out.back().y;
      if (ex * ex + ey * ey < limit) {
        pending = true;
        continue;
      }
    }
    out.push_back(last);
    pending = false;
  }
  if (pending && (last.x != out.back().x || last.y != out.back().y)) out.push_back(last);
  return deviationPixels > 0 ? withoutStraightRuns(out, deviationPixels) : out;
}

}  // namespace orvane::map
