#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

#include "common/settings/exposure_setting.h"

namespace orvane::camera {

class CameraConnectionManager;
class CameraDriver;

// The camera's settings as the auto-exposure sheet reads them when it opens.
struct CameraSettingsSnapshot {
  int counter = 0;
  // ISO, f-number and shutter time; none unless the camera reports all three.
  std::optional<common::ExposureSetting> exposure;
  std::optional<std::string> exposureModeLabel;
  // The exposure mode is "M"; none without a mode.
  std::optional<bool> manualExposure;
  std::optional<std::string> focusModeLabel;
  bool manualFocus = false;
  // The body hands back the frame it captures.
  bool capturedFrameReturn = false;
};

// Refreshes `session`'s status and reads its settings, through the manager's
// connected camera. Fails with the state error "camera_changed_during_probe"
// when the camera connected now is not `session`, "not connected" without
// one, and as the refresh fails.
QCoro::Task<CameraSettingsSnapshot> readCameraSnapshot(CameraConnectionManager& manager,
                                                       std::shared_ptr<CameraDriver> session);

}  // namespace orvane::camera
