#include "map/surface/override_origin_clearing.h"

#include "map/overlays/controller/home_map_controller.h"

namespace orvane::map {

void clearOverrideOriginMarkers() {
  HomeMapController& controller = HomeMapController::instance();
  controller.removeMarker(kOverrideArrowMarkerId);
  controller.removeMarker(kOverrideOriginMarkerId);
  controller.removeOverlayShapes(kOverrideOriginOwner);
}

}  // namespace orvane::map
