/*
 * Removes the two override markers by their ids and the related shapes by their common owner.
 */
#include "map/surface/override_origin_clearing.h"

#include "map/state/home_map_items.h"

namespace orvane::map {

void clearOverrideOriginMarkers() {
  homeMapItems().removeMarker(kOverrideArrowMarkerId);
  homeMapItems().removeMarker(kOverrideOriginMarkerId);
  homeMapItems().removeOverlayShapes(kOverrideOriginOwner);
}

}  // namespace orvane::map
