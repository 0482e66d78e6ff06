/*
 * Thins out markers that would crowd each other at the given zoom. Points are taken greedily, the
 * preferred one first and the rest by index, projected to world pixels and kept only when far
 * enough from those already kept. The result lines up with the input, with empty entries for
 * dropped or absent points.
 */
#include "aerospace/corridors/core/corridor_marker_declutter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/angle_math.h"

namespace orvane::aerospace {
namespace {

// Web Mercator stops at this latitude (degrees).
constexpr double kMaxMercatorLatitude = 85.05112878;

struct PixelPoint {
  double x = 0;
  double y = 0;
};

PixelPoint worldPixel(const CorridorSection& point, double worldSize) {
  // Without the clamp, a point at a pole would make the logarithm below infinite.
  const double latitude = std::clamp(point.latitude, -kMaxMercatorLatitude, kMaxMercatorLatitude);
  const double s = std::sin(latitude * std::numbers::pi / 180);
  return {(point.longitude + 180) / 360 * worldSize,
          (0.5 - std::log((1 + s) / (1 - s)) / (4 * std::numbers::pi)) * worldSize};
}

}  // namespace

std::vector<std::optional<common::GeoPoint>> declutterCorridorMarkers(const CorridorDeclutterRequest& request) {
  const std::size_t count = request.points.size();
  const double worldSize = std::pow(2.0, request.zoom) * 256;
  std::vector<std::size_t> order;
  // A negative or too large index means no preference.
  const bool preferred = request.preferredIndex >= 0 && static_cast<std::size_t>(request.preferredIndex) < count;
  if (preferred) order.push_back(static_cast<std::size_t>(request.preferredIndex));
  for (std::size_t i = 0; i < count; ++i) {
    if (!preferred || i != static_cast<std::size_t>(request.preferredIndex)) order.push_back(i);
  }

  std::vector<std::optional<common::GeoPoint>> result(count);
  std::vector<PixelPoint> kept;
  constexpr double kSpacingSquared = kCorridorMarkerSpacingPx * kCorridorMarkerSpacingPx;
  for (const std::size_t i : order) {
    const std::optional<CorridorSection>& point = request.points[i];
    if (!point) continue;
    const PixelPoint p = worldPixel(*point, worldSize);
    const bool crowded = std::any_of(kept.begin(), kept.end(), [&](const PixelPoint& k) {
      // Takes the shorter way round the world: at width 2048, x of 2040 and 10 give 5102 mod 2048
      // - 1024 = -18, not 2030.
      const double dx = base::floorModulo(p.x - k.x + 1.5 * worldSize, worldSize) - worldSize / 2;
      const double dy = p.y - k.y;
      return dx * dx + dy * dy < kSpacingSquared;
    });
    if (crowded) continue;
    kept.push_back(p);
    result[i] = common::GeoPoint{point->latitude, point->longitude};
  }
  return result;
}

}  // namespace orvane::aerospace
