#include "aerospace/satellites/live_satellite_map_layer.h"
#include "map/state/home_map_controller.h"

#include <algorithm>

namespace orvane::aerospace {
namespace {

std::vector<LiveSatelliteMapLayer*>& layers() {
  static std::vector<LiveSatelliteMapLayer*> all;
  return all;
}

}  // namespace

LiveSatelliteMapLayer::LiveSatelliteMapLayer(map::HomeMapController& controller) : layer_(controller) {
  layers().push_back(this);
}

LiveSatelliteMapLayer::~LiveSatelliteMapLayer() { std::erase(layers(), this); }

void LiveSatelliteMapLayer::follow(const map::MapLayerContext& context) { applySwitch(context.on); }

void LiveSatelliteMapLayer::applySwitch(bool on) {
  if (followedSwitch_ == on) return;
  followedSwitch_ = on;
  layer_.configure(std::nullopt, on);
}

const std::vector<LiveSatelliteMapLayer*>& LiveSatelliteMapLayer::onMaps() { return layers(); }

}  // namespace orvane::aerospace
