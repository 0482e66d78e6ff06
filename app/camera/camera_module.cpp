#include "camera/camera_module.h"

#include "camera/connections/camera_clock.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/report/capability_sweeper.h"

namespace orvane::camera {

void registerCameraModule() { installCapabilitySweeper(CameraConnectionManager::instance(), loopCameraClock()); }

}  // namespace orvane::camera
