#pragma once

#include <qcoro/qcorotask.h>

#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "viewfinder/ar/device_camera.h"

class QWidget;

namespace orvane::viewfinder {

// A lens of the viewfinder: the device camera it stands for and its
// 35 mm-equivalent focal length; the wide (main) lens is marked.
struct ArCameraLens {
  std::string cameraId;
  double focalLength = 0;  // millimetres, 35 mm equivalent
  bool wide = false;
};

// What the viewfinder's AR layer asks of the preview.
struct ArCameraPreviewConfig {
  std::optional<ArCameraLens> lens{};
  // The focal length the picture should show (35 mm equivalent); none or 0:
  // the camera's own.
  std::optional<double> focalLength{};
  // The viewfinder's lenses, for the base of the zoom.
  std::vector<ArCameraLens> deviceLenses{};
  // Replaces "ar_camera_permission" when given.
  std::optional<QString> permissionMessage{};
  // Receives the started camera.
  std::function<void(std::shared_ptr<ArCameraController>)> onController{};
  // Receives the camera's preview size for the viewfinder state.
  std::function<void(QSize)> onPreviewSize{};
  // Whether the viewfinder's pinned overlay value holds (the picture turns by
  // a half turn) and its zoom factor; none: false and 1.
  std::function<bool()> overlayPinned{};
  std::function<double()> zoomFactor{};
  // Takes the picture when the shutter is pressed (given the shutter); none:
  // the AR photo is offered in the save panel.
  std::function<void(QWidget* shutter)> onShutter{};
};

// Why the preview shows no picture.
enum class ArCameraError { permission, noCamera };

// The state of one preview view.
struct ArCameraPreviewState {
  bool starting = false;  // a start-up runs
  bool started = false;   // the last start-up completed
  std::optional<ArCameraError> error;
  std::optional<std::string> detail;  // for the log: the permission states
  std::shared_ptr<ArCameraController> controller;
  bool closed = false;  // the view went away
};

// Starts the camera for the preview: the permission (checked, requested,
// checked again; refused: error permission with the log line "Camera
// unavailable: requested=<result>, status=<state>"), the device's cameras
// (none: error noCamera), the first back camera (or the first of all when
// none looks back), its controller with the zoom of applyArCameraPreference
// and the preview stream (whose failure is ignored). When the view closed
// meanwhile the controller is released; otherwise the preview size and the
// controller are handed on. A camera that cannot be opened counts as none
// (logged). Never fails.
QCoro::Task<> startArCamera(std::shared_ptr<ArCameraPreviewState> state, ArCameraPreviewConfig config);

// Sets the controller's zoom for the wanted focal length: that length over
// the base lens's (the configured lens when it describes this camera, else
// the wide lens, else the first lens, else the configured one), within the
// controller's zoom range. Failures are ignored.
QCoro::Task<> applyArCameraPreference(const ArCameraPreviewConfig& config, ArCameraController& controller,
                                      const DeviceCameraDescription& camera);

// Disposes the controller when there is one; a failure is logged as "Camera
// dispose failed: <error>".
QCoro::Task<> releaseArCamera(std::shared_ptr<ArCameraController> controller);

}  // namespace orvane::viewfinder
