#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "viewfinder/ar/device_camera.h"

namespace orvane::viewfinder {

class OverlayPreferences;

// What a view showing the device camera's live picture asks of it.
struct CameraPreviewView {
  // The lens the view wants: the device camera it belongs to and its
  // 35 mm-equivalent focal length (mm).
  struct Lens {
    std::string cameraId;
    double focalLength = 0;
  };
  std::optional<Lens> lens{};
  // A focal length to zoom to (mm, 35 mm equivalent); wins over the lens's.
  std::optional<double> focalLength{};
  // Given the controller when it is ready, and null when it goes away.
  std::function<void(std::shared_ptr<ArCameraController>)> onControllerReady{};
};

// Why a preview shows no picture.
enum class CameraPreviewIssue { noCamera, permission };

// The state of one preview view. The view owns it through a shared pointer
// so that a start still running when the view goes can tell.
struct CameraPreviewState {
  CameraPreviewView view{};
  bool mounted = true;
  std::shared_ptr<ArCameraController> controller{};
  // True while a start runs, so that the view can show progress.
  bool startRun = false;
  std::optional<CameraPreviewIssue> issue{};
  // "requested=<answer>, status=<state>" after a refused permission.
  std::optional<std::string> permissionDetail{};
  // Runs when controller or issue changed (the view rebuilds).
  std::function<void()> onChanged{};
};

// Starts the preview: the permission (refused: issue permission), the first
// back camera or else the first camera (none: issue noCamera), its controller
// (high resolution, no audio, YUV 4:2:0) zoomed to the wanted focal length
// with the capture locked portrait-up. A state no longer mounted gets no
// controller: it is disposed at once. Otherwise the preview size goes to
// `preferences` (which notify) and the controller to the state and
// onControllerReady. A camera that will not open counts as none (logged).
// Never throws.
QCoro::Task<> startCameraPreview(std::shared_ptr<CameraPreviewState> state,
                                 OverlayPreferences& preferences);

// The camera permission, asked for when not granted; a refusal sets the
// state's permissionDetail and logs "Camera unavailable: " with it.
QCoro::Task<CameraPermissionStatus> ensureCameraPermission(CameraPreviewState& state);

// Asks the platform for the camera permission; its answer.
QCoro::Task<CameraPermissionStatus> requestCameraPermission(DeviceCameraService& service);

// Zooms `controller` (of `camera`) to the view's focal length, else its
// lens's: that length over the reference lens's (the view's lens when it
// belongs to this camera, else the preferences' "wide" lens, else their
// first, else the view's lens), within the controller's zoom range. Nothing
// without a positive target and reference; failures are ignored.
QCoro::Task<> zoomToFocalLength(const CameraPreviewState& state, const OverlayPreferences& preferences,
                                ArCameraController& controller, const DeviceCameraDescription& camera);

// Disposes the controller when there is one; a failure is logged as "Camera
// dispose failed: " and the error, and not passed on.
QCoro::Task<> disposeCameraController(std::shared_ptr<ArCameraController> controller);

}  // namespace orvane::viewfinder
