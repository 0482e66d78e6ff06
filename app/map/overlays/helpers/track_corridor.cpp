/*
 * Removes the corridor's shapes under its owner key, then empties the struct so no old target
 * remains.
 */
#include "map/overlays/helpers/track_corridor.h"

namespace orvane::map {

void clearTrackCorridor(TrackCorridor& corridor, HomeMapController& controller) {
  controller.items().removeOverlayShapes(kTrackCorridorOwner);
  corridor.leftSide.clear();
  corridor.rightSide.clear();
  corridor.targetTrackId.reset();
}

}  // namespace orvane::map
