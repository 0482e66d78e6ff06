/*
 * Wraps the strips layer for one home map and attaches its listeners on construction.
 */
#include "aerospace/station_transits/station_transit_map_layer.h"

namespace orvane::aerospace {

StationTransitMapLayer::StationTransitMapLayer(map::HomeMapItems& items, map::HomeMapCamera& camera)
    : layer_(items, camera) {
  layer_.attachListeners();
}

}  // namespace orvane::aerospace
