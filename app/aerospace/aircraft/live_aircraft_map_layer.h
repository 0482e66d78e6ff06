#pragma once

#include <optional>
#include <vector>

#include "aerospace/aircraft/live_aircraft_layer.h"
#include "map/state/map_layer.h"
#include "map/state/map_layer_instances.h"

namespace orvane::aerospace {

// The live aircraft layer as one home map's registered layer: made after the
// first frame on the process's feed and poller (their listeners, published
// state, transit watch, chase radius and targets), it runs while its switch
// in the map's snapshots is on. UI loop.
class LiveAircraftMapLayer : public map::MapLayer {
 public:
  LiveAircraftMapLayer(map::HomeMapItems& items, map::HomeMapCamera& camera);
  LiveAircraftMapLayer(const LiveAircraftMapLayer&) = delete;
  LiveAircraftMapLayer& operator=(const LiveAircraftMapLayer&) = delete;

  void follow(const map::MapLayerContext& context) override;
  // The switch as the layers sheet sets it; the snapshot that follows then
  // changes nothing.
  void applySwitch(bool on);
  LiveAircraftLayer& layer() { return layer_; }

  // The layers of the maps that exist now, in the order they were made.
  static const std::vector<LiveAircraftMapLayer*>& onMaps() {
    return map::MapLayerInstances<LiveAircraftMapLayer>::onMaps();
  }

 private:
  LiveAircraftLayer layer_;
  std::optional<bool> followedSwitch_;
  // Last: it leaves the list before the layer is destroyed.
  map::MapLayerInstances<LiveAircraftMapLayer> instance_{this};
};

}  // namespace orvane::aerospace
