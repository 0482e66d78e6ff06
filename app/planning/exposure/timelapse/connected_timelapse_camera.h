#pragma once

#include <optional>

#include "camera/remote/camera_settings_snapshot.h"
#include "planning/exposure/timelapse/adaptive_timelapse_panel_state.h"
#include "planning/exposure/timelapse/camera_exposure_readiness.h"

namespace orvane::camera {
class CameraConnectionManager;
}  // namespace orvane::camera

namespace orvane::planning {

// The manager's connected camera for the auto exposure timelapse sheet; none
// while no camera is connected. Its readiness is read from the camera
// connected when the sheet opened, and fails "camera_changed_during_probe"
// once another one took its place. It offers no pretest.
std::optional<AdaptiveTimelapseCamera> connectedTimelapseCamera(camera::CameraConnectionManager& manager);

// What the sheet needs of a camera settings snapshot.
CameraExposureReadiness readinessOf(const camera::CameraSettingsSnapshot& snapshot);

}  // namespace orvane::planning
