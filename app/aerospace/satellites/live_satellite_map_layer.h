#pragma once

#include <optional>
#include <vector>

#include "aerospace/satellites/live_satellite_layer.h"
#include "map/state/home_map_camera.h"
#include "map/state/map_layer.h"
#include "map/state/map_layer_instances.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

// The map's zoom on the point below a highlighted station pass.
inline constexpr double kHighlightedPassZoom = 4.5;

// The live satellite layer as one home map's registered layer: made after
// the first frame, it follows its switch from the map's snapshots; the
// station tools' demand comes through configure. For as long as it lives it
// also follows the station passes tool's highlight: the time slider's scale
// step is 2 while a pass is highlighted, else 0, and a newly highlighted
// pass brings the camera over the point below the satellite at
// kHighlightedPassZoom. UI loop.
class LiveSatelliteMapLayer : public map::MapLayer {
 public:
  LiveSatelliteMapLayer(map::HomeMapItems& items, map::HomeMapCamera& camera);
  LiveSatelliteMapLayer(const LiveSatelliteMapLayer&) = delete;
  LiveSatelliteMapLayer& operator=(const LiveSatelliteMapLayer&) = delete;

  void follow(const map::MapLayerContext& context) override;
  // The switch as the layers sheet sets it; the snapshot that follows then
  // changes nothing.
  void applySwitch(bool on);
  LiveSatelliteLayer& layer() { return layer_; }

  // The layers of the maps that exist now, in the order they were made.
  static const std::vector<LiveSatelliteMapLayer*>& onMaps() {
    return map::MapLayerInstances<LiveSatelliteMapLayer>::onMaps();
  }

 private:
  LiveSatelliteLayer layer_;
  std::optional<bool> followedSwitch_;
  std::vector<platform::ListenerHandle> passHighlight_;
  // Last: it leaves the list before the layer is destroyed.
  map::MapLayerInstances<LiveSatelliteMapLayer> instance_{this};
};

}  // namespace orvane::aerospace
