#include "aerospace/satellites/live_satellite_map_layer.h"

namespace orvane::aerospace {

LiveSatelliteMapLayer::LiveSatelliteMapLayer(map::HomeMapItems& items) : layer_(items) {}

void LiveSatelliteMapLayer::follow(const map::MapLayerContext& context) { applySwitch(context.on); }

void LiveSatelliteMapLayer::applySwitch(bool on) {
  if (followedSwitch_ == on) return;
  followedSwitch_ = on;
  layer_.configure(std::nullopt, on);
}

}  // namespace orvane::aerospace
