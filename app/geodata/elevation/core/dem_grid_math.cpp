#include "geodata/elevation/core/dem_grid_math.h"

#include <algorithm>
#include <cmath>

namespace orvane::geodata {

int terrainGridZoom(double north, double east, double south, double west, int maxZoom) {
  double span = std::max(north - south, east - west);
  // A NaN span falls to the smallest, so the zoom stays a number.
  span = std::isnan(span) ? 0.000001 : std::clamp(span, 0.000001, 4.0);
  const int zoom = static_cast<int>(std::lround(std::log2(2880.0 / span)));
  return std::clamp(zoom, 10, maxZoom);
}

int hgtTileGridKey(double latitude, double longitude) {
  return static_cast<int>(std::floor(latitude)) * 1000 + static_cast<int>(std::floor(longitude)) + 90180;
}

double terrainLowering(double distance, double depth, double radius) {
  if (!(distance < radius)) return 0.0;
  const double s = std::clamp(distance / radius, 0.0, 1.0);
  return depth * (1.0 - s * s * (3.0 - 2.0 * s));
}

std::optional<double> cameraPitDrop(double groundElevation, double cameraElevation) {
  const double drop = groundElevation - cameraElevation;
  if (!std::isfinite(drop) || drop <= 0.05) return std::nullopt;
  return drop;
}

double cameraPitRadius(double drop) {
  // tan(0.2 degrees): the pit's rim is never steeper than that seen from the centre.
  constexpr double kTanRimAngle = 0.00349067268159625;
  return std::clamp(drop / kTanRimAngle, 200.0, 20000.0);
}

}  // namespace orvane::geodata
