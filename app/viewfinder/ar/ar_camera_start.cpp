/*
 * Opens a device camera for the AR preview and hands it to the view, or records why there is none.
 * startArCamera runs the steps in order, each awaited: permission, camera choice, initialization,
 * zoom, preview stream. The outcome goes into the shared ArCameraPreviewState, which the view may
 * mark closed during the awaits.
 */
#include "viewfinder/ar/ar_camera_start.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"
#include "viewfinder/ar/camera_preview_control.h"

namespace orvane::viewfinder {
namespace {

std::optional<double> baseFocalLength(const ArCameraPreviewConfig& config, const DeviceCameraDescription& camera) {
  if (config.lens && config.lens->cameraId == camera.id && config.lens->focalLength > 0) {
    return config.lens->focalLength;
  }
  const auto wide = std::find_if(config.deviceLenses.begin(), config.deviceLenses.end(),
                                 [](const ArCameraLens& lens) { return lens.wide; });
  // A lens without a positive focal length is passed over, since the result is used as a divisor.
  if (wide != config.deviceLenses.end() && wide->focalLength > 0) return wide->focalLength;
  if (!config.deviceLenses.empty() && config.deviceLenses.front().focalLength > 0) {
    return config.deviceLenses.front().focalLength;
  }
  // Last resort: this lens belongs to another camera, but still gives a usable base.
  if (config.lens && config.lens->focalLength > 0) return config.lens->focalLength;
  return std::nullopt;
}

}  // namespace

QCoro::Task<> applyArCameraPreference(const ArCameraPreviewConfig& config, ArCameraController& controller,
                                      const DeviceCameraDescription& camera) {
  if (!config.focalLength || *config.focalLength <= 0) co_return;
  const std::optional<double> base = baseFocalLength(config, camera);
  if (!base) co_return;
  // Wanted 70 over base 28 gives 2.5; with a range of 1 to 2 it becomes 2. The inner max keeps the
  // upper bound from falling below the lower, which std::clamp does not allow.
  const double zoom = std::clamp(*config.focalLength / *base, controller.minZoomLevel(),
                                 std::max(controller.minZoomLevel(), controller.maxZoomLevel()));
  try {
    co_await controller.setZoomLevel(zoom);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[ar] camera zoom not set: ") + error.what());
  }
}

QCoro::Task<> releaseArCamera(std::shared_ptr<ArCameraController> controller) {
  co_await disposeCameraController(std::move(controller));
}

// Both arguments are taken by value, so the coroutine keeps them alive across its awaits even if
// the view goes away.
QCoro::Task<> startArCamera(std::shared_ptr<ArCameraPreviewState> state, ArCameraPreviewConfig config) {
  DeviceCameraService& service = deviceCameraService();
  state->starting = true;
  state->started = false;
  std::shared_ptr<ArCameraController> controller;
  try {
    CameraPermissionStatus status = co_await service.checkPermission();
    if (status != CameraPermissionStatus::granted) {
      const CameraPermissionStatus requested = co_await service.requestPermission();
      // This second check decides; the result of the request itself is only kept for the log text.
      status = co_await service.checkPermission();
      if (status != CameraPermissionStatus::granted) {
        state->error = ArCameraError::permission;
        state->detail = std::string("requested=") + cameraPermissionName(requested) +
                        ", status=" + cameraPermissionName(status);
        platform::logLine("Camera unavailable: " + *state->detail);
      }
    }
    if (!state->error) {
      const std::vector<DeviceCameraDescription> cameras = co_await service.availableCameras();
      const auto back = std::find_if(cameras.begin(), cameras.end(),
                                     [](const DeviceCameraDescription& c) { return c.facing == CameraFacing::back; });
      if (cameras.empty()) {
        state->error = ArCameraError::noCamera;
      } else {
        // With an empty list `back` equals end(), so front() is reached only when there is a
        // camera.
        const DeviceCameraDescription camera = back != cameras.end() ? *back : cameras.front();
        controller = service.createController(camera, CameraControllerOptions{});
        co_await controller->initialize();
        co_await applyArCameraPreference(config, *controller, camera);
        // Caught separately so that a failed stream leaves `error` unset and the camera is still
        // handed on; the outer handler would report noCamera.
        try {
          co_await controller->startPreviewStream();
        } catch (const std::exception& error) {
          platform::logLine(std::string("[ar] preview stream: ") + error.what());
        }
      }
    }
  } catch (const std::exception& error) {
    // A camera that will not open is of no more use than none.
    platform::logLine(std::string("[ar] the camera could not be started: ") + error.what());
    state->error = ArCameraError::noCamera;
  }
  // `closed` may have been set during any await above. A controller that was created but failed to
  // initialize is released here too.
  if (controller && (state->closed || state->error)) {
    co_await releaseArCamera(std::move(controller));
  } else if (controller) {
    // The size is reported before the controller, so it is already known when onController runs.
    if (const std::optional<QSize> size = controller->previewSize(); size && config.onPreviewSize) {
      config.onPreviewSize(*size);
    }
    state->controller = controller;
    if (config.onController) config.onController(controller);
  }
  state->starting = false;
  // Set after failures as well: it means the start-up ran to its end, while `error` and
  // `controller` tell how.
  state->started = true;
}

}  // namespace orvane::viewfinder
