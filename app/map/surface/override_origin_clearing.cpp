#include "map/surface/override_origin_clearing.h"

#include "map/state/home_map_controller.h"
#include "user_data/server_markers/override_origin_marks.h"

namespace orvane::map {

void clearOverrideOriginMarkers() {
  HomeMapController& controller = HomeMapController::instance();
  controller.items().removeMarker(user_data::kOverrideArrowMarkerId);
  controller.items().removeMarker(user_data::kOverrideOriginMarkerId);
  controller.items().removeOverlayShapes(user_data::kOverrideOriginOwner);
}

}  // namespace orvane::map
