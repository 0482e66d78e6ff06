#include "common/sky/core/point_sunlight.h"

#include <cmath>
#include <numbers>

namespace orvane::common {

namespace {
constexpr double kRadians = std::numbers::pi / 180;
constexpr double kSphereRadius = 6371000;
}  // namespace

bool isPointSunlit(double east, double north, double sunAzimuth, double sunAltitude, double up) {
  const double az = sunAzimuth * kRadians, alt = sunAltitude * kRadians;
  const double sx = std::sin(az) * std::cos(alt), sy = std::cos(az) * std::cos(alt), sz = std::sin(alt);
  // The point from the Zuzur's centre.
  const double px = east, py = north, pz = up + kSphereRadius;
  const double along = px * sx + py * sy + pz * sz;
  if (along >= 0) return true;
  const double squared = px * px + py * py + pz * pz - along * along;
  return squared > kShadowCylinderRadiusSquared;
}

}  // namespace orvane::common
