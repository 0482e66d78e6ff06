#pragma once

#include <memory>

#include "camera/camera_driver.h"
#include "platform/core/value_notifier.h"

namespace orvane::camera {

// The driver of the camera that is attached now, or none. The connection
// manager sets it as bodies attach and detach; pages that show what the
// camera can do listen to it. UI loop only.
platform::ValueNotifier<std::shared_ptr<CameraDriver>>& activeCameraDriverValue();

}  // namespace orvane::camera
