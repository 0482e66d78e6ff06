/*
 * Compares the six shooting limits with what a camera reports and lists the ones that do not
 * match. A limit is either out of the camera's reach or leaves room to spare, and a range the
 * camera does not report is passed over. The issues are gathered field by field and then grouped
 * by kind.
 */
#include "planning/photo_calculators/camera/core/camera_reach.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace orvane::planning {
namespace {

enum class Better { larger, smaller };

// One comparison; within 2 % either way there is nothing to say. A value that
// is not a positive finite number (a body reporting 0 s) says nothing either.
std::optional<ShootLimitKind> compare(double setting, double cameraValue, Better better, bool spareSuppressed) {
  if (!(std::isfinite(setting) && std::isfinite(cameraValue) && setting > 0 && cameraValue > 0)) return std::nullopt;
  // Where smaller is better, reciprocals turn the test round so that larger is better in both
  // cases. A shortest shutter set to 1/8000 on a camera that stops at 1/4000 gives 8000 against
  // 4000; 4000 is below 8000 / 1.02, so it is out of reach.
  const double s = better == Better::larger ? setting : 1.0 / setting;
  const double c = better == Better::larger ? cameraValue : 1.0 / cameraValue;
  if (c < s / 1.02) return ShootLimitKind::outOfReach;
  if (c > s * 1.02 && !spareSuppressed) return ShootLimitKind::roomToSpare;
  return std::nullopt;
}

}  // namespace

std::vector<ShootLimitIssue> checkCameraReach(const camera::CameraExposureRanges& camera, const ShootLimits& limits) {
  std::vector<ShootLimitIssue> issues;
  auto check = [&](ShootLimitField field, double want, double have, Better better, bool spareSuppressed = false) {
    if (const auto kind = compare(want, have, better, spareSuppressed)) {
      issues.push_back({.field = field, .kind = *kind, .want = want, .have = have});
    }
  };
  if (const auto& shutter = camera.shutter) {
    check(ShootLimitField::shutterLongest, limits.longestShutter, shutter->maximum, Better::larger);
    check(ShootLimitField::shutterShortest, limits.shortestShutter, shutter->minimum, Better::smaller);
  }
  if (const auto& aperture = camera.aperture) {
    check(ShootLimitField::apertureWidest, limits.widestAperture, aperture->minimum, Better::smaller);
    check(ShootLimitField::apertureNarrowest, limits.narrowestAperture, aperture->maximum, Better::larger);
  }
  if (const auto& iso = camera.iso) {
    const auto lowest = static_cast<double>(iso->minimum);
    // A camera floor of 100 or lower is not reported as room to spare: a limit of 100 with a
    // camera at 50 stays silent. A camera that starts at 200 is still out of reach for that limit.
    check(ShootLimitField::isoFloor, static_cast<double>(limits.lowestIso), lowest, Better::smaller, lowest <= 100);
    check(ShootLimitField::isoCeiling, static_cast<double>(limits.highestIso), static_cast<double>(iso->maximum),
          Better::larger);
  }
  // Issues are grouped in the order the kinds are declared; the stable sort keeps shutter,
  // aperture, ISO order within each kind.
  std::stable_sort(issues.begin(), issues.end(),
                   [](const ShootLimitIssue& a, const ShootLimitIssue& b) { return a.kind < b.kind; });
  return issues;
}

}  // namespace orvane::planning
