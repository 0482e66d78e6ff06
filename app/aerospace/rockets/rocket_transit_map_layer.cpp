#include "aerospace/rockets/rocket_transit_map_layer.h"

#include <memory>

#include "aerospace/rockets/rocket_transit_aim.h"
#include "aerospace/rockets/rocket_transit_layer.h"
#include "map/pins/ports.h"
#include "map/ports.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/ports.h"

namespace orvane::aerospace {
namespace {

// After the station transits, before the live satellites (the order of the
// post-first-frame steps).
constexpr int kRocketTransitOrder = 15;

}  // namespace

RocketTransitMapLayer::RocketTransitMapLayer() { RocketTransitLayer::instance().startRocketTransitLayer(); }

void RocketTransitMapLayer::follow(const map::MapLayerContext& context) {
  RocketTransitLayer& rockets = RocketTransitLayer::instance();
  rockets.follow(context);
  if (followedSwitch_ == context.on) return;
  followedSwitch_ = context.on;
  rockets.setLiveRockets(context.on);
}

void registerRocketTransitMapLayer() {
  // The registry is the process's; a second start-up (tests) finds it there.
  [[maybe_unused]] static const bool kRegistered = [] {
    map::MapLayerRegistry::instance().add(
        {.key = kRocketTransitLayerKey,
         .place = map::MapLayerPlace::afterFirstFrame,
         .order = kRocketTransitOrder,
         .create = [](const map::MapLayerSetup&) -> std::unique_ptr<map::MapLayer> {
           return std::make_unique<RocketTransitMapLayer>();
         },
         .toggle = &map::homeMapLayerFlags().liveRockets});
    return true;
  }();
  map::MapLayerFeaturesPort features = map::mapLayerFeaturesPort.get();
  features.setLiveRocketsEnabled = [](bool on) { RocketTransitLayer::instance().setLiveRockets(on); };
  map::mapLayerFeaturesPort.fill(std::move(features));
  // The map's taps reach a drawn ascent first.
  map::homeMapTrackTapPort.fill(
      {.offerTrackTap = [](const common::GeoPoint& point) { return RocketTransitLayer::instance().offerTrackTap(point); }});
  // The camera pin offers each placement to the rocket transit aiming.
  map::PinPlacementPort pins = map::pinPlacementPort.filled() ? map::pinPlacementPort.get() : map::PinPlacementPort{};
  pins.aimAtRocketTransit = &aimAtRocketTransitFromTap;
  map::pinPlacementPort.fill(std::move(pins));
}

}  // namespace orvane::aerospace
