#include "map/surface/core/screen_polyline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace orvane::map {
namespace {

// The segment a-b with what each distance to it needs worked out once: a
// run's scan measures every point of the run against one segment.
class Segment {
 public:
  Segment(const common::PlanePoint& a, const common::PlanePoint& b)
      : a_(a), dx_(b.x - a.x), dy_(b.y - a.y), inverseLength_(dx_ * dx_ + dy_ * dy_ > 0 ? 1 / (dx_ * dx_ + dy_ * dy_) : 0) {}

  // Squared distance from p to the segment.
  double squaredDistance(const common::PlanePoint& p) const {
    const double px = p.x - a_.x;
    const double py = p.y - a_.y;
    const double t = std::clamp((px * dx_ + py * dy_) * inverseLength_, 0.0, 1.0);
    const double ex = px - t * dx_;
    const double ey = py - t * dy_;
    return ex * ex + ey * ey;
  }

 private:
  common::PlanePoint a_;
  double dx_;
  double dy_;
  double inverseLength_;  // zero for a segment of no length: the distance is then to a
};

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
    const Segment segment(points[first], points[last]);
    for (std::size_t i = first + 1; i < last; ++i) {
      const double d = segment.squaredDistance(points[i]);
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
    const double dx = wraps ? nearestCopyOffset(point.x - camera.centre.x) : point.x - camera.centre.x;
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
