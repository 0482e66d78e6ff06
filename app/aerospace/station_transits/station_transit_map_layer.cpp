#include "aerospace/station_transits/station_transit_map_layer.h"
#include "map/state/home_map_controller.h"

#include <algorithm>

namespace orvane::aerospace {
namespace {

std::vector<StationTransitMapLayer*>& layers() {
  static std::vector<StationTransitMapLayer*> all;
  return all;
}

}  // namespace

StationTransitMapLayer::StationTransitMapLayer(map::HomeMapController& controller) : layer_(controller) {
  layers().push_back(this);
  layer_.attachListeners();
}

StationTransitMapLayer::~StationTransitMapLayer() { std::erase(layers(), this); }

const std::vector<StationTransitMapLayer*>& StationTransitMapLayer::onMaps() { return layers(); }

}  // namespace orvane::aerospace
