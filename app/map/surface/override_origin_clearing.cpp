#include "map/surface/override_origin_clearing.h"

#include "map/overlays/controller/home_map_controller.h"
#include "user_data/server_markers/override_origin_marks.h"

namespace orvane::map {

void clearOverrideOriginMarkers() {
  HomeMapController& controller = HomeMapController::instance();
  controller.removeMarker(user_data::kOverrideArrowMarkerId);
  controller.removeMarker(user_data::kOverrideOriginMarkerId);
  controller.removeOverlayShapes(user_data::kOverrideOriginOwner);
}

}  // namespace orvane::map
