#pragma once

#include "camera/drivers/core/camera_exposure_ranges.h"
#include "planning/photo_calculators/camera/core/camera_reach.h"

namespace orvane::planning {

// The six capture limits of the shared exposure settings as they are now.
ShootLimits currentShootLimits();

// Copies a camera's known ranges into the capture limits, moved onto the
// ladders, and pulls the preferred aperture and ISO and the highest usable
// ISO into them. Each change goes through its setter, which stores it.
// Answers how many settings changed; a range whose minimum lies above its
// maximum is skipped whole.
int readLimitsFromCamera(const camera::CameraExposureRanges& camera);

}  // namespace orvane::planning
