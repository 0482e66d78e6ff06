#include "aerospace/station_transits/station_transit_map_layer.h"

#include "map/state/home_map_controller.h"

namespace orvane::aerospace {

StationTransitMapLayer::StationTransitMapLayer(map::HomeMapController& controller) : layer_(controller) {
  layer_.attachListeners();
}

}  // namespace orvane::aerospace
