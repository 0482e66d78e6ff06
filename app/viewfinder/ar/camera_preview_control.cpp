/*
 * Brings up the device camera's picture for one preview view. A start goes through permission,
 * camera choice, opening, zoom and orientation lock in that order, and leaves its outcome in the
 * shared CameraPreviewState, from which the view learns it through onChanged. A camera that cannot
 * be opened ends the start, while zoom and orientation errors are logged and passed over. As the
 * view can go during a wait, `mounted` is checked before the controller is handed over.
 */
#include "viewfinder/ar/camera_preview_control.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::viewfinder {
namespace {

// Zero, negative and NaN lengths become none, which keeps the division in zoomToFocalLength away
// from a zero reference.
std::optional<double> positive(std::optional<double> value) {
  return value && *value > 0 ? value : std::nullopt;
}

// The focal length that counts as zoom 1. The view's lens is tried first only if it belongs to
// this camera; as the last resort it serves even for another camera, and the zoom is then 1 unless
// the view asks for a focal length of its own.
std::optional<double> referenceFocalLength(const CameraPreviewView& view, const OverlayPreferences& preferences,
                                           const DeviceCameraDescription& camera) {
  if (view.lens && view.lens->cameraId == camera.id) return view.lens->focalLength;
  const auto& lenses = preferences.lenses;
  const auto wide = std::find_if(lenses.begin(), lenses.end(),
                                 [](const OverlayPreferences::DeviceLens& lens) { return lens.kind == "wide"; });
  if (wide != lenses.end()) return wide->focalLength;
  if (!lenses.empty()) return lenses.front().focalLength;
  if (view.lens) return view.lens->focalLength;
  return std::nullopt;
}

// The start ended: the view hears of its outcome.
void changed(CameraPreviewState& state) {
  // Cleared before the callback, so that a view rebuilding in it already sees the start as ended.
  state.startRun = false;
  if (state.onChanged) state.onChanged();
}

}  // namespace

QCoro::Task<CameraPermissionStatus> requestCameraPermission(DeviceCameraService& service) {
  co_return co_await service.requestPermission();
}

QCoro::Task<CameraPermissionStatus> ensureCameraPermission(CameraPreviewState& state) {
  DeviceCameraService& service = deviceCameraService();
  const CameraPermissionStatus status = co_await service.checkPermission();
  if (status == CameraPermissionStatus::granted) co_return status;
  const CameraPermissionStatus requested = co_await requestCameraPermission(service);
  if (requested == CameraPermissionStatus::granted) co_return requested;
  // This second check decides, not the answer to the request: a permission found granted now is
  // accepted and leaves no detail behind.
  const CameraPermissionStatus after = co_await service.checkPermission();
  if (after != CameraPermissionStatus::granted) {
    state.permissionDetail =
        std::string("requested=") + cameraPermissionName(requested) + ", status=" + cameraPermissionName(after);
    platform::logLine("Camera unavailable: " + *state.permissionDetail);
  }
  co_return after;
}

QCoro::Task<> zoomToFocalLength(const CameraPreviewState& state, const OverlayPreferences& preferences,
                                ArCameraController& controller, const DeviceCameraDescription& camera) {
  const CameraPreviewView& view = state.view;
  const std::optional<double> target =
      positive(view.focalLength ? view.focalLength
                                : (view.lens ? std::optional<double>(view.lens->focalLength) : std::nullopt));
  if (!target) co_return;
  const std::optional<double> reference = positive(referenceFocalLength(view, preferences, camera));
  if (!reference) co_return;
  try {
    const double lowest = controller.minZoomLevel();
    // std::clamp needs its lower bound not to exceed the upper one, so a reported maximum below
    // the minimum is raised to it.
    const double highest = std::max(lowest, controller.maxZoomLevel());
    // A 48 mm target over a 24 mm reference asks for zoom 2; a controller that ranges from 1 to
    // 1.5 gets 1.5.
    co_await controller.setZoomLevel(std::clamp(*target / *reference, lowest, highest));
  } catch (const std::exception& error) {
    // The preview then runs unzoomed.
    platform::logLine(std::string("[camera] zoom not set: ") + error.what());
  }
}

// Holds its own share of the controller, which keeps the object alive until its dispose() has
// finished.
QCoro::Task<> disposeCameraController(std::shared_ptr<ArCameraController> controller) {
  if (!controller) co_return;
  try {
    co_await controller->dispose();
  } catch (const std::exception& error) {
    platform::logLine(std::string("Camera dispose failed: ") + error.what());
  }
}

QCoro::Task<> startCameraPreview(std::shared_ptr<CameraPreviewState> state, OverlayPreferences& preferences) {
  state->startRun = true;
  if (co_await ensureCameraPermission(*state) != CameraPermissionStatus::granted) {
    state->issue = CameraPreviewIssue::permission;
    changed(*state);
    co_return;
  }
  DeviceCameraService& service = deviceCameraService();
  // Declared outside the try so that a controller that failed to open can still be disposed of
  // after it; it stays null when the failure came before its creation.
  std::shared_ptr<ArCameraController> controller;
  bool opened = false;
  try {
    const std::vector<DeviceCameraDescription> cameras = co_await service.availableCameras();
    if (cameras.empty()) {
      state->issue = CameraPreviewIssue::noCamera;
      changed(*state);
      co_return;
    }
    const auto back = std::find_if(cameras.begin(), cameras.end(),
                                   [](const DeviceCameraDescription& c) { return c.facing == CameraFacing::back; });
    const DeviceCameraDescription camera = back != cameras.end() ? *back : cameras.front();
    controller = service.createController(camera, CameraControllerOptions{});
    co_await controller->initialize();
    // From here on an error no longer counts as a camera that will not open.
    opened = true;
    co_await zoomToFocalLength(*state, preferences, *controller, camera);
    try {
      co_await controller->lockCaptureOrientation(CaptureOrientation::portraitUp);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[camera] capture orientation not locked: ") + error.what());
    }
  } catch (const std::exception& error) {
    // A camera that will not open is of no more use than none.
    platform::logLine(std::string("[camera] the camera could not be started: ") + error.what());
  }
  // The clean-up stands after the handler because C++ allows no co_await inside a catch block.
  if (!opened) {
    co_await disposeCameraController(std::move(controller));
    state->issue = CameraPreviewIssue::noCamera;
    changed(*state);
    co_return;
  }
  // The view went during one of the waits. The flag is cleared directly here, since changed()
  // would also call onChanged for a view that is gone.
  if (!state->mounted) {
    state->startRun = false;
    co_await disposeCameraController(std::move(controller));
    co_return;
  }
  if (const std::optional<QSize> size = controller->previewSize()) {
    preferences.cameraPreviewSize = *size;
    preferences.notifyChanged();
  }
  // Stored before the callbacks run, so that both onChanged and onControllerReady find the
  // controller in the state.
  state->controller = controller;
  changed(*state);
  if (state->view.onControllerReady) state->view.onControllerReady(controller);
}

}  // namespace orvane::viewfinder
