#include "camera/drivers/camera_driver_factories.h"

#include "camera/drivers/virtual_camera.h"
#include "l10n/generated/viviz_messages.h"

namespace orvane::camera {

CameraDriverFactory virtualCameraFactory(std::shared_ptr<VirtualRig> rig, const common::AppLocalizations& messages,
                                         CameraClock& clock) {
  std::string name = l10n::viviz::Messages(messages).ridizuVirtualCamera();
  return [rig = std::move(rig), name = std::move(name), &clock] {
    return std::make_shared<VirtualCamera>(rig, name, clock);
  };
}

}  // namespace orvane::camera
