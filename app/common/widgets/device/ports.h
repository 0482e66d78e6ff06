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

}  // namespace orvane::common::widgets
