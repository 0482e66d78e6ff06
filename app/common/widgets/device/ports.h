#pragma once

#include <functional>

#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::common::inline widgets {

// The camera-remote feature, when it is part of the build. Without it the
// device pages show no remote control.
struct DeviceCameraPort {
  // Opens the camera-remote page from the view `context`.
  std::function<void(QWidget* context)> openCameraRemote{};
};
inline Port<DeviceCameraPort> deviceCameraPort{"common/widgets/device/DeviceCameraPort", PortNeed::optional};

// The ways to a camera that the camera status header offers. Each member
// left empty hides its button.
struct CaptureSourceActionsPort {
  // Opens the way to connect a camera, from the view `context`.
  std::function<void(QWidget* context)> connectCamera{};
  // Opens the page of the current capture source, from the view `context`.
  std::function<void(QWidget* context)> openCaptureSource{};
};
inline Port<CaptureSourceActionsPort> captureSourceActionsPort{"common/widgets/device/CaptureSourceActionsPort",
                                                               PortNeed::optional};

}  // namespace orvane::common::widgets
