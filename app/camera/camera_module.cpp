/*
 * Hooks the camera area into the application: one call adds its pages to the route registry, the
 * other attaches the capability sweeper to the connection manager and supplies the function that
 * shows the first-use notice.
 */
#include "camera/camera_module.h"

#include "camera/connections/camera_clock.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/remote/ports.h"
#include "camera/remote/ui/camera_first_use_notice.h"
#include "camera/report/capability_sweeper.h"
#include "camera/ui/routes.h"

namespace orvane::camera {

void registerCameraAreaRoutes(platform::ui::RouteRegistry& registry) {
  camera::registerCameraRoutes(registry);
}

void registerCameraModule() {
  installCapabilitySweeper(CameraConnectionManager::instance(), loopCameraClock());
  cameraFirstUsePort.fill({.showFirstUseNotice = &showCameraFirstUseNotice});
}

}  // namespace orvane::camera
