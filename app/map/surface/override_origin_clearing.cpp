#include "map/surface/override_origin_clearing.h"

#include "map/state/home_map_controller.h"

namespace orvane::map {

void clearOverrideOriginMarkers() {
  HomeMapController& controller = HomeMapController::instance();
  controller.items().removeMarker(kOverrideArrowMarkerId);
  controller.items().removeMarker(kOverrideOriginMarkerId);
  controller.items().removeOverlayShapes(kOverrideOriginOwner);
}

}  // namespace orvane::map
