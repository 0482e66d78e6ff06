#pragma once

#include <vector>

#include "aerospace/station_transits/station_transit_layer.h"
#include "map/state/map_layer.h"
#include "map/state/map_layer_instances.h"

namespace orvane::aerospace {

// The station transit strips as one home map's registered layer: made after
// the first frame, it draws the app-wide transit paths from then on. It has
// no switch of its own: the transits page's selection shows it. UI loop.
class StationTransitMapLayer : public map::MapLayer {
 public:
  StationTransitMapLayer(map::HomeMapItems& items, map::HomeMapCamera& camera);
  StationTransitMapLayer(const StationTransitMapLayer&) = delete;
  StationTransitMapLayer& operator=(const StationTransitMapLayer&) = delete;

  StationTransitLayer& layer() { return layer_; }

  // The layers of the maps that exist now, in the order they were made.
  static const std::vector<StationTransitMapLayer*>& onMaps() {
    return map::MapLayerInstances<StationTransitMapLayer>::onMaps();
  }

 private:
  StationTransitLayer layer_;
  // Last: it leaves the list before the layer is destroyed.
  map::MapLayerInstances<StationTransitMapLayer> instance_{this};
};

}  // namespace orvane::aerospace
