/*
 * Implements the camera service for a build without a device camera. Since the permission is
 * granted and the camera list is empty, startCameraPreview gets past the permission step and ends
 * at the camera choice with the issue noCamera, before it would create a controller.
 */
#include "viewfinder/ar/desktop_device_camera.h"

#include <stdexcept>

#include "platform/core/log.h"

namespace orvane::viewfinder {

QCoro::Task<CameraPermissionStatus> DesktopDeviceCameraService::checkPermission() {
  co_return CameraPermissionStatus::granted;
}

QCoro::Task<CameraPermissionStatus> DesktopDeviceCameraService::requestPermission() {
  co_return CameraPermissionStatus::granted;
}

QCoro::Task<std::vector<DeviceCameraDescription>> DesktopDeviceCameraService::availableCameras() {
  co_return std::vector<DeviceCameraDescription>{};
}

std::unique_ptr<ArCameraController> DesktopDeviceCameraService::createController(const DeviceCameraDescription& camera,
                                                                               const CameraControllerOptions&) {
  // Not a coroutine, so the error leaves the call itself and not an awaited task.
  throw std::logic_error("the desktop build has no device camera \"" + camera.id + "\"");
}

void DesktopDeviceCameraService::openAppSettings() {
  platform::logLine("[ar] the desktop build needs no camera permission; no settings page to open");
}

}  // namespace orvane::viewfinder
