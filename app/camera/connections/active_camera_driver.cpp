/*
 * Holds one shared value, created on the first call and empty until set.
 */
#include "camera/connections/active_camera_driver.h"

namespace orvane::camera {

platform::ValueNotifier<std::shared_ptr<CameraDriver>>& activeCameraDriverValue() {
  static platform::ValueNotifier<std::shared_ptr<CameraDriver>> value;
  return value;
}

}  // namespace orvane::camera
