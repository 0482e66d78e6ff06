/*
 * Turns sky directions into east-north-up unit vectors and back, and builds, combines and measures
 * the 3x3 turns applied to them. Rotating a direction goes through the vector form both ways, so
 * the matrices never deal with angle wrap. Angles are degrees in a SkyDirection and radians inside
 * the trigonometry and in axisAngleMatrix. The functions keep no state.
 */
#include "viewfinder/page/core/sky_rotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/angle_math.h"

namespace orvane::viewfinder {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

}  // namespace

common::Vec3 skyUnitVector(const SkyDirection& direction) {
  const double az = direction.azimuth * kRadians;
  const double alt = direction.altitude * kRadians;
  return {std::cos(alt) * std::sin(az), std::cos(alt) * std::cos(az), std::sin(alt)};
}

// The vector need not have unit length, since both angles come from ratios. Straight up or down
// the horizontal part is 0 and the azimuth carries no meaning.
SkyDirection skyDirectionOf(const common::Vec3& vector) {
  const double horizontal = std::hypot(vector[0], vector[1]);
  double azimuth = std::atan2(vector[0], vector[1]) / kRadians;
  if (azimuth < 0) azimuth += 360;
  return {.azimuth = azimuth, .altitude = std::atan2(vector[2], horizontal) / kRadians};
}

SkyDirection rotateSkyDirection(const SkyRotation& rotation, const SkyDirection& direction) {
  return skyDirectionOf(common::multiplyMatrix3Vector(rotation, skyUnitVector(direction), false));
}

// The true flag selects the inverse turn, so this undoes rotateSkyDirection with the same matrix.
SkyDirection unrotateSkyDirection(const SkyRotation& rotation, const SkyDirection& seen) {
  return skyDirectionOf(common::multiplyMatrix3Vector(rotation, skyUnitVector(seen), true));
}

SkyRotation composeSkyRotation(const SkyRotation& first, const SkyRotation& then) {
  SkyRotation product{};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      double sum = 0;
      // `then` stands on the left because directions are column vectors: the right-hand factor
      // acts first.
      for (int k = 0; k < 3; ++k) sum += then[row * 3 + k] * first[k * 3 + column];
      product[row * 3 + column] = sum;
    }
  }
  return product;
}

SkyRotation axisAngleMatrix(double x, double y, double z, double angle) {
  // Rodrigues' rotation formula.
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double t = 1 - c;
  return {t * x * x + c,     t * x * y - s * z, t * x * z + s * y,  //
          t * x * y + s * z, t * y * y + c,     t * y * z - s * x,  //
          t * x * z - s * y, t * y * z + s * x, t * z * z + c};
}

SkyRotation rotationBetweenDirections(const SkyDirection& from, const SkyDirection& to) {
  // The axis across the start azimuth, (cos az, -sin az, 0), raises the
  // direction for a positive angle; the turn about the vertical is taken
  // negative so that azimuths grow clockwise seen from above.
  const double azimuth = from.azimuth * kRadians;
  // The tilt must come first, as its axis is level and square to the start azimuth only before the
  // turn. From azimuth 350, altitude 10 to azimuth 10, altitude 30 it tilts by 20 degrees, then
  // turns by -20 about the vertical, not by +340.
  const SkyRotation tilt =
      axisAngleMatrix(std::cos(azimuth), -std::sin(azimuth), 0, (to.altitude - from.altitude) * kRadians);
  const SkyRotation turn =
      axisAngleMatrix(0, 0, 1, -base::normalizeDegreesSigned(to.azimuth - from.azimuth) * kRadians);
  return composeSkyRotation(tilt, turn);
}

double skyRotationAngleDegrees(const SkyRotation& rotation) {
  // The trace is 1 + 2 cos(angle): a trace of 1 gives 90 degrees. Rounding can push the cosine
  // just past 1, where acos would return NaN, hence the clamp. The result lies in 0..180 and has
  // no sign.
  return std::acos(std::clamp((rotation[0] + rotation[4] + rotation[8] - 1) / 2, -1.0, 1.0)) / kRadians;
}

}  // namespace orvane::viewfinder
