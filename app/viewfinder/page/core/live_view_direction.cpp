/*
 * Converts the live view's radians and field of view into the home map's degrees and focal length,
 * and returns only the values that differ from the map's by more than the tolerance.
 */
#include "viewfinder/page/core/live_view_direction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {

namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

std::optional<double> whenChanged(double value, double published) {
  if (std::abs(value - published) > kLiveViewTolerance) return value;
  return std::nullopt;
}

}  // namespace

LiveViewPublication liveViewPublication(const LiveViewInputs& inputs) {
  LiveViewPublication publication;
  // The inner fmod can be negative, so a turn is added and wrapped again: -90° becomes 270°.
  const double azimuth = std::fmod(std::fmod(inputs.yaw * kDegrees, 360) + 360, 360);
  publication.directionDeg = whenChanged(azimuth, inputs.mapDirectionDeg);
  publication.pitchDeg = whenChanged(std::clamp(inputs.pitch * kDegrees, -90.0, 90.0), inputs.mapPitchDeg);
  if (inputs.rectilinear && !inputs.panoramaSimulationOn) {
    // A 36 mm frame with a 90° field of view gives 36 / (2 × 1) = 18 mm.
    const double focal = std::clamp(inputs.frameWidthMm / (2 * std::tan(inputs.fieldOfView / 2)), kMinPublishedFocalMm,
                                    kMaxPublishedFocalMm);
    publication.focalMm = whenChanged(focal, inputs.mapFocalMm);
  }
  return publication;
}

}  // namespace orvane::viewfinder
