/*
 * Computes the sight line from a camera to a target's top, with refraction added, and does the
 * angle arithmetic for framing, aiming and cutting sky windows at a horizon.
 */
#include "planning/alignment/core/align_sight_line.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"

namespace orvane::planning {

double terrestrialRefractionLift(double distanceMetres) {
  // For 10 km the lift is about 0.0058°, and it grows linearly with distance.
  return kTerrestrialRefraction * distanceMetres / kEarthDiameterMetres * 180.0 / std::numbers::pi;
}

AlignSightLine alignSightLine(const common::GeoPoint& camera, double cameraEyeElevation,
                              const common::GeoPoint& target, double targetTopElevation) {
  AlignSightLine line;
  line.distance = common::geodesicDistance(camera, target);
  line.bearing = common::vincentyBearing(camera, target);
  const double raw = common::elevationAngleBetween(camera, target, cameraEyeElevation, targetTopElevation);
  line.elevation = raw + terrestrialRefractionLift(line.distance);
  return line;
}

std::optional<double> verticalOffsetInFrame(double elevation, double pitch, double halfVerticalAngle) {
  const double offset = elevation - pitch;
  if (!std::isfinite(offset) || !(std::abs(offset) <= halfVerticalAngle)) return std::nullopt;
  return offset;
}

double directionKeepingAim(double bearingToTarget, double relativeAim) {
  // fmod keeps the sign of its first argument, so a bearing of 10 with an aim of 30 gives −20 and
  // needs the added turn to become 340.
  const double direction = std::fmod(bearingToTarget - relativeAim, 360.0);
  return direction < 0 ? direction + 360.0 : direction;
}

std::optional<AltitudeWindow> windowAboveHorizon(AltitudeWindow window, double horizon) {
  const double bottom = window.altitude - window.halfHeight;
  // std::max would return bottom when the horizon is NaN, so NaN is passed on explicitly and then
  // fails the test below.
  const double floor = std::isnan(bottom) || std::isnan(horizon) ? NAN : std::max(bottom, horizon);
  const double top = window.altitude + window.halfHeight;
  if (!(floor < top)) return std::nullopt;
  // A window of 5 ± 2 with the horizon at 4 keeps 4 to 7, which is 5.5 ± 1.5.
  return AltitudeWindow{(floor + top) / 2, (top - floor) / 2};
}

}  // namespace orvane::planning
