#include "map/map_module.h"

#include "map/overlays/map_chrome/ui/camera_activity_registration.h"

namespace orvane::map {

void registerMapModule() { registerCameraActivity(); }

}  // namespace orvane::map
