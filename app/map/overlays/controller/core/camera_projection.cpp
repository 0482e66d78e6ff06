/*
 * Projects geographic points to view pixels without asking the map engine. A point becomes an
 * offset from the camera target in world pixels, is turned by the bearing and, when tilted, is
 * divided by its depth.
 */
#include "map/overlays/controller/core/camera_projection.h"

#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
// The vertical half angle of the perspective: tan(a) = 1/3.
constexpr double kHalfAngle = 0.3217505543966422;

}  // namespace

double worldSizeAtZoom(double zoom) {
  // Exact for the whole zooms that small-world tests and wrap checks hit.
  if (zoom == 0) return 256;
  if (zoom == 1) return 512;
  if (zoom == 2) return 1024;
  if (zoom == 3) return 2048;
  return 256 * std::pow(2.0, zoom);
}

std::optional<common::PlanePoint> projectOnCamera(const common::GeoPoint& point, const CameraModel& camera,
                                                  double viewWidth, double viewHeight, double maxTilt) {
  if (!std::isfinite(camera.zoom) || std::abs(camera.tilt) >= maxTilt) return std::nullopt;
  const double size = worldSizeAtZoom(camera.zoom);
  const common::PlanePoint at = common::worldPixelOf(point, size);
  const common::PlanePoint centre = common::worldPixelOf(camera.target, size);
  double dx = at.x - centre.x;
  // Takes the shorter way round the world: at zoom 0, a point at 6 seen from 250 gives -244, which
  // becomes 12.
  if (dx > size / 2) dx -= size;
  if (dx < -size / 2) dx += size;
  const double dy = at.y - centre.y;
  const double b = camera.bearing * kDegree;
  // Turns the map against the bearing: at bearing 90, a point 100 px east lands 100 px above the
  // centre.
  const double rx = std::cos(b) * dx + std::sin(b) * dy;
  const double ry = -std::sin(b) * dx + std::cos(b) * dy;
  const double cx = viewWidth / 2;
  const double cy = viewHeight / 2;
  if (std::abs(camera.tilt) < 0.001) return common::PlanePoint{cx + rx, cy + ry};
  const double f = (viewHeight / 2) / std::tan(kHalfAngle);
  const double t = camera.tilt * kDegree;
  // q is the depth along the view axis. Points above the centre have negative ry, so q exceeds f
  // and they shrink; those far enough below reach the camera plane and are dropped.
  const double q = f - ry * std::sin(t);
  if (q <= 0.001 * f) return std::nullopt;
  return common::PlanePoint{cx + rx * f / q, cy + ry * std::cos(t) * f / q};
}

bool withinWorldPixels(const common::GeoPoint& a, const common::GeoPoint& b, double zoom, double radius) {
  const double dx = common::lngToWorldPixelX(a.longitude, zoom) - common::lngToWorldPixelX(b.longitude, zoom);
  const double dy = common::latToWorldPixelY(a.latitude, zoom) - common::latToWorldPixelY(b.latitude, zoom);
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace orvane::map
