/*
 * Ties a LiveSatelliteLayer to one map: the switch value passes through follow and applySwitch to
 * configure, while two listeners turn the highlighted pass into a time scale step and a camera
 * move.
 */
#include "aerospace/satellites/live_satellite_map_layer.h"

#include "aerospace/satellites/ports.h"
#include "aerospace/station_transits/station_pass_map_focus.h"

namespace orvane::aerospace {

LiveSatelliteMapLayer::LiveSatelliteMapLayer(map::HomeMapItems& items, map::HomeMapCamera& camera) : layer_(items) {
  passHighlight_.push_back(stationPassShownOnMap().addListener([] {
    if (const auto& step = satelliteHomePort.get().setTimeScaleStep) step(stationPassShownOnMap().value() ? 2 : 0);
  }));
  passHighlight_.push_back(focusedStationPass().addListener([&camera] {
    const std::optional<FocusedStationPass>& pass = focusedStationPass().value();
    if (!pass) return;
    camera.moveCamera({.target = common::GeoPoint{pass->latitude, pass->longitude}, .zoom = kHighlightedPassZoom});
  }));
}

void LiveSatelliteMapLayer::follow(const map::MapLayerContext& context) { applySwitch(context.on); }

void LiveSatelliteMapLayer::applySwitch(bool on) {
  // followedSwitch_ starts empty, so the first value gets through even when it is off; repeats
  // stop here.
  if (followedSwitch_ == on) return;
  followedSwitch_ = on;
  layer_.configure(std::nullopt, on);
}

}  // namespace orvane::aerospace
