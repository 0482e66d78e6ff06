/*
 * Turns a view projection into a cone on the sky, and rounds that cone with the picture size into
 * a key of whole numbers.
 */
#include "viewfinder/sky/core/sky_view_cone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {

namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

}  // namespace

SkyViewCone viewfinderViewCone(const ViewProjection& projection) {
  SkyViewCone cone;
  cone.altitude = base::directionElevation(projection.forward);
  cone.azimuth = base::directionAzimuth(projection.forward);
  // The centre lies at half the width and height, so this is half the diagonal: 500 pixels for 800
  // x 600.
  const double cornerPixels = std::hypot(projection.centreX, projection.centreY);
  double cornerAngle = 0;  // radians off the line of sight
  if (projection.rectilinear) {
    // Without a positive scale the angle stays 0 and the radius becomes 8.
    if (projection.focalScale > 0) cornerAngle = std::atan(cornerPixels / projection.focalScale);
  } else if (projection.fisheyeScale > 0) {
    cornerAngle = cornerPixels / projection.fisheyeScale;
  }
  cone.radius = std::clamp(cornerAngle * kDegrees + 8, 4.0, 90.0);
  return cone;
}

SkyViewConeKey skyViewConeKey(const SkyViewCone& cone, ViewportSize size) {
  // An azimuth of 359.6 rounds to 360 and wraps to 0, the same as for 0.2.
  return {std::lround(cone.altitude), std::lround(cone.azimuth) % 360, std::lround(cone.radius),
          std::lround(size.width), std::lround(size.height)};
}

}  // namespace orvane::viewfinder
