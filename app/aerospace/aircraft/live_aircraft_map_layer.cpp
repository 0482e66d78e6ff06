/*
 * Binds the live aircraft layer to the process-wide feed and poller and runs it by the map's
 * switch. Snapshots enter through follow and direct changes through applySwitch, which passes on
 * only a value that differs from the last one.
 */
#include "aerospace/aircraft/live_aircraft_map_layer.h"

#include <functional>
#include <utility>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/live_aircraft_feed.h"

namespace orvane::aerospace {
namespace {

// The observer stays empty here, so the layer falls back to the planning place.
LiveAircraftLayerSources pollerSources() {
  return {
      .attachPollerListeners = [] { AircraftFeedPoller::instance().attachAircraftPollerListeners(); },
      .listenPollerState =
          [](std::function<void()> listener) {
            return AircraftFeedPoller::instance().state.addListener(std::move(listener));
          },
      .transitWatchEnabled = [] { return transitWatchEnabled().value(); },
      .listenTransitWatch =
          [](std::function<void()> listener) { return transitWatchEnabled().addListener(std::move(listener)); },
      .chaseRadiusM = [] { return airplaneChaseRadiusM().value(); },
      .targets = [] { return AircraftFeedPoller::instance().targets; },
  };
}

}  // namespace

LiveAircraftMapLayer::LiveAircraftMapLayer(map::HomeMapItems& items, map::HomeMapCamera& camera)
    : layer_(items, camera, LiveAircraftFeed::instance(), pollerSources()) {
}

void LiveAircraftMapLayer::follow(const map::MapLayerContext& context) { applySwitch(context.on); }

void LiveAircraftMapLayer::applySwitch(bool on) {
  // An empty optional equals neither true nor false, so even a first value of false gets through
  // to init.
  if (followedSwitch_ == on) return;
  const bool first = !followedSwitch_;
  followedSwitch_ = on;
  // Set before init, because init ends in an update that depends on it.
  layer_.setWanted(on);
  // The listeners start with the switch of the first snapshot.
  if (first) layer_.init();
}

}  // namespace orvane::aerospace
