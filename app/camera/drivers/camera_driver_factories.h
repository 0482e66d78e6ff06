#pragma once

#include <memory>

#include "camera/connections/camera_clock.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/virtual_rig.h"
#include "common/l10n/app_localizations.h"

namespace orvane::camera {

// The factory of the virtual camera over `rig`, named with the message
// "ridizu_virtual_camera" of `messages` (the viviz catalogue); it is
// connected over the link USB.
CameraDriverFactory virtualCameraFactory(std::shared_ptr<VirtualRig> rig, const common::AppLocalizations& messages,
                                         CameraClock& clock = loopCameraClock());

}  // namespace orvane::camera
