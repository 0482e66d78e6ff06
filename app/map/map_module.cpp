#include "map/map_module.h"

#include "map/overlays/map_chrome/ui/camera_activity_registration.h"
#include "map/selection/user_data_registration.h"

namespace orvane::map {

void registerMapModule() {
  registerUserDataMapViews();
  registerCameraActivity();
}

}  // namespace orvane::map
