#pragma once

#include "viewfinder/ar/device_camera.h"

namespace orvane::viewfinder {

// The camera service of the desktop build: this build drives no device
// camera, so the permission counts as granted and the list of cameras is
// empty; the AR preview then says that no camera is available.
class DesktopDeviceCameraService : public DeviceCameraService {
 public:
  QCoro::Task<CameraPermissionStatus> checkPermission() override;
  QCoro::Task<CameraPermissionStatus> requestPermission() override;
  QCoro::Task<std::vector<DeviceCameraDescription>> availableCameras() override;
  // Never called, as there is no camera to create a controller for; throws
  // std::logic_error.
  std::unique_ptr<ArCameraController> createController(const DeviceCameraDescription& camera,
                                                       const CameraControllerOptions& options) override;
  // The desktop grants the camera without a settings page: logs that.
  void openAppSettings() override;
};

}  // namespace orvane::viewfinder
