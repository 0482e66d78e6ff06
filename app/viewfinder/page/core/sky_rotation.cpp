#include "viewfinder/page/core/sky_rotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/angle_math.h"

namespace orvane::viewfinder {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

// About the vertical: azimuths grow by `degrees` (clockwise seen from above).
SkyRotation verticalTurn(double degrees) {
  const double c = std::cos(degrees * kRadians);
  const double s = std::sin(degrees * kRadians);
  return {c, s, 0, -s, c, 0, 0, 0, 1};
}

// In the vertical plane of `azimuth`: directions of that azimuth rise by
// `degrees`; the horizontal axis across the plane stays.
SkyRotation verticalPlaneTurn(double azimuth, double degrees) {
  const double ux = std::sin(azimuth * kRadians);
  const double uy = std::cos(azimuth * kRadians);
  const double c = std::cos(degrees * kRadians);
  const double s = std::sin(degrees * kRadians);
  // I + (c - 1)(u u^T + z z^T) + s (z u^T - u z^T), u horizontal, z up.
  return {1 + (c - 1) * ux * ux,
          (c - 1) * ux * uy,
          -s * ux,
          (c - 1) * ux * uy,
          1 + (c - 1) * uy * uy,
          -s * uy,
          s * ux,
          s * uy,
          c};
}

}  // namespace

common::Vec3 skyUnitVector(const SkyDirection& direction) {
  const double az = direction.azimuth * kRadians;
  const double alt = direction.altitude * kRadians;
  return {std::cos(alt) * std::sin(az), std::cos(alt) * std::cos(az), std::sin(alt)};
}

SkyDirection skyDirectionOf(const common::Vec3& vector) {
  const double horizontal = std::hypot(vector[0], vector[1]);
  double azimuth = std::atan2(vector[0], vector[1]) / kRadians;
  if (azimuth < 0) azimuth += 360;
  return {.azimuth = azimuth, .altitude = std::atan2(vector[2], horizontal) / kRadians};
}

SkyDirection rotateSkyDirection(const SkyRotation& rotation, const SkyDirection& direction) {
  return skyDirectionOf(common::multiplyMatrix3Vector(rotation, skyUnitVector(direction), false));
}

SkyDirection unrotateSkyDirection(const SkyRotation& rotation, const SkyDirection& seen) {
  return skyDirectionOf(common::multiplyMatrix3Vector(rotation, skyUnitVector(seen), true));
}

SkyRotation composeSkyRotation(const SkyRotation& first, const SkyRotation& then) {
  SkyRotation product{};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += then[row * 3 + k] * first[k * 3 + column];
      product[row * 3 + column] = sum;
    }
  }
  return product;
}

SkyRotation rotationBetweenDirections(const SkyDirection& from, const SkyDirection& to) {
  return composeSkyRotation(verticalPlaneTurn(from.azimuth, to.altitude - from.altitude),
                            verticalTurn(base::normalizeDegreesSigned(to.azimuth - from.azimuth)));
}

double skyRotationAngleDegrees(const SkyRotation& rotation) {
  return std::acos(std::clamp((rotation[0] + rotation[4] + rotation[8] - 1) / 2, -1.0, 1.0)) / kRadians;
}

}  // namespace orvane::viewfinder
