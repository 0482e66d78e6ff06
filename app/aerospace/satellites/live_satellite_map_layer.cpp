#include "aerospace/satellites/live_satellite_map_layer.h"

#include "map/state/home_map_controller.h"

namespace orvane::aerospace {

LiveSatelliteMapLayer::LiveSatelliteMapLayer(map::HomeMapController& controller) : layer_(controller) {}

void LiveSatelliteMapLayer::follow(const map::MapLayerContext& context) { applySwitch(context.on); }

void LiveSatelliteMapLayer::applySwitch(bool on) {
  if (followedSwitch_ == on) return;
  followedSwitch_ = on;
  layer_.configure(std::nullopt, on);
}

}  // namespace orvane::aerospace
