#include "map/surface/core/screen_polyline.h"

#include <cmath>
#include <numbers>

namespace orvane::map {

std::vector<common::PlanePoint> screenPolyline(const MapCamera& camera, const MapViewport& viewport,
                                               const std::vector<common::PlanePoint>& world, bool wraps,
                                               double thinningPixels) {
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
  return out;
}

}  // namespace orvane::map
