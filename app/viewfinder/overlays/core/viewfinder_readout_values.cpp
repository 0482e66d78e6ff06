#include "viewfinder/overlays/core/viewfinder_readout_values.h"

#include <cmath>
#include <numbers>

#include "base/angle_math.h"

namespace orvane::viewfinder {

LensReadout lensReadout(std::optional<double> focalOverrideMm, ViewfinderProjection projection,
                        double sensorWidthMm, double horizontalFieldOfView) {
  if (focalOverrideMm && std::isfinite(*focalOverrideMm)) {
    return {LensReadoutKind::focalLength, std::lround(*focalOverrideMm)};
  }
  switch (projection) {
    case ViewfinderProjection::sphere360: return {LensReadoutKind::panorama360, std::nullopt};
    case ViewfinderProjection::fisheye: return {LensReadoutKind::fisheye, std::nullopt};
    case ViewfinderProjection::rectilinear: break;
  }
  // A field of view of 0 or a half turn and more has no focal length.
  if (!(horizontalFieldOfView > 0 && horizontalFieldOfView < std::numbers::pi) || !std::isfinite(sensorWidthMm)) {
    return {LensReadoutKind::focalLength, std::nullopt};
  }
  return {LensReadoutKind::focalLength, std::lround(sensorWidthMm / (2 * std::tan(horizontalFieldOfView / 2)))};
}

double readoutAzimuthDegrees(double headingRadians) {
  return base::floorModulo(headingRadians * 180.0 / std::numbers::pi, 360.0);
}

std::string tiltReadoutText(double tiltDegrees) {
  const long shown = std::lround(-tiltDegrees);
  return std::to_string(shown) + "\u00B0";
}

}  // namespace orvane::viewfinder
