#pragma once

#include <cstdint>
#include <vector>

#include "camera/drivers/core/camera_exposure_ranges.h"

namespace orvane::planning {

// The capture limits a reach check compares, in the order it lists them.
enum class ShootLimitField { shutterLongest, shutterShortest, apertureWidest, apertureNarrowest, isoFloor, isoCeiling };

// outOfReach: the setting asks more than the camera can do; roomToSpare: the
// camera can do clearly more than the setting.
enum class ShootLimitKind { outOfReach, roomToSpare };

struct ShootLimitIssue {
  ShootLimitField field = ShootLimitField::shutterLongest;
  ShootLimitKind kind = ShootLimitKind::outOfReach;
  double want = 0;  // the setting
  double have = 0;  // the camera's value
  bool operator==(const ShootLimitIssue&) const = default;
};

// The capture limits of the exposure settings, as a check takes them.
struct ShootLimits {
  std::int64_t highestIso = 25600;
  std::int64_t lowestIso = 100;
  double narrowestAperture = 22.0;
  double widestAperture = 2.8;
  double longestShutter = 30.0;
  double shortestShutter = 0.000125;
};

// Where the limits and the camera's known ranges part by more than 2 %:
// the out-of-reach issues first, each kind in field order. A lowest camera
// ISO of 100 or less never counts as room to spare.
std::vector<ShootLimitIssue> checkCameraReach(const camera::CameraExposureRanges& camera, const ShootLimits& limits);

}  // namespace orvane::planning
