/*
 * Keeps the process's camera service in one static slot and supplies the still-picture default of
 * a controller, which is to fail. The slot is filled on first use and never becomes null, as
 * installing none puts a desktop service in.
 */
#include "viewfinder/ar/device_camera.h"

#include <stdexcept>
#include <utility>

#include "viewfinder/ar/desktop_device_camera.h"

namespace orvane::viewfinder {

QCoro::Task<QByteArray> ArCameraController::takePicture() {
  throw std::runtime_error("camera " + description().id + " cannot take still pictures");
  // Never reached, but its co_return makes the function a coroutine, so the error arrives through
  // the awaited task.
  co_return {};
}
namespace {

std::shared_ptr<DeviceCameraService>& slot() {
  static std::shared_ptr<DeviceCameraService> service = std::make_shared<DesktopDeviceCameraService>();
  return service;
}

}  // namespace

const char* cameraPermissionName(CameraPermissionStatus status) {
  switch (status) {
    case CameraPermissionStatus::granted: return "granted";
    case CameraPermissionStatus::denied: return "denied";
    case CameraPermissionStatus::restricted: return "restricted";
    case CameraPermissionStatus::permanentlyDenied: return "permanentlyDenied";
  }
  return "unknown";
}

DeviceCameraService& deviceCameraService() { return *slot(); }

std::shared_ptr<DeviceCameraService> setDeviceCameraService(std::shared_ptr<DeviceCameraService> service) {
  if (!service) service = std::make_shared<DesktopDeviceCameraService>();
  // The slot gives up its share of the old service: references from deviceCameraService() stay
  // valid only while the returned pointer or another share is kept.
  return std::exchange(slot(), std::move(service));
}

}  // namespace orvane::viewfinder
