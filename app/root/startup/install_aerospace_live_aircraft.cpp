#include "root/startup/install_aerospace_live_aircraft.h"

#include <memory>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/live_aircraft_feed.h"
#include "aerospace/aircraft/live_aircraft_layer.h"
#include "aerospace/aircraft/stop_all_live_aircraft_data.h"
#include "home/timers/post_first_frame_bootstrap.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/ports.h"
#include "planning/ephemeris/transit_preview/ports.h"

namespace orvane::root {

namespace {

// The one layer of the run, made by the post-first-frame bootstrap.
std::unique_ptr<aerospace::LiveAircraftLayer>& liveAircraftLayer() {
  static std::unique_ptr<aerospace::LiveAircraftLayer> layer;
  return layer;
}

// The layer follows the feed poller: its listeners, published state, transit
// watch, chase radius and targets.
aerospace::LiveAircraftLayerSources pollerSources() {
  return {
      .attachPollerListeners = [] { aerospace::AircraftFeedPoller::instance().attachAircraftPollerListeners(); },
      .listenPollerState =
          [](std::function<void()> listener) {
            return aerospace::AircraftFeedPoller::instance().state.addListener(std::move(listener));
          },
      .transitWatchEnabled = [] { return aerospace::transitWatchEnabled().value(); },
      .listenTransitWatch =
          [](std::function<void()> listener) { return aerospace::transitWatchEnabled().addListener(std::move(listener)); },
      .chaseRadiusM = [] { return aerospace::airplaneChaseRadiusM().value(); },
      .targets = [] { return aerospace::AircraftFeedPoller::instance().targets; },
  };
}

}  // namespace

void installAerospaceLiveAircraftPorts() {
  home::postFirstFrameAttachments()[home::PostFirstFrameStep::liveAircraftLayer] = [] {
    if (liveAircraftLayer()) return;
    liveAircraftLayer() = std::make_unique<aerospace::LiveAircraftLayer>(
        map::HomeMapController::instance(), aerospace::LiveAircraftFeed::instance(), pollerSources());
    // The stored switch of the layers sheet.
    liveAircraftLayer()->setWanted(map::homeMapLayerFlags().liveAirplanes.value());
    liveAircraftLayer()->init();
  };

  map::MapLayerFeaturesPort features = map::mapLayerFeaturesPort.get();
  // Before the first frame there is no layer yet; it reads the switch when made.
  features.setLiveAircraftLayerEnabled = [before = features.setLiveAircraftLayerEnabled](bool on) {
    if (before) before(on);
    if (liveAircraftLayer()) liveAircraftLayer()->setWanted(on);
  };
  // Closing the live aircraft rows of the legend stops every live aircraft
  // display, the transit watch with them.
  features.dismissAircraftLayer = [before = features.dismissAircraftLayer] {
    if (before) before();
    aerospace::stopAllLiveAircraftData();
  };
  map::mapLayerFeaturesPort.fill(std::move(features));

  // The transit preview follows the layer's switch.
  planning::ephemeris::TransitPreviewServicesPort preview = planning::ephemeris::transitPreviewServicesPort.get();
  preview.liveAircraftLayerOn = [] { return map::homeMapLayerFlags().liveAirplanes.value(); };
  preview.listenLiveAircraftLayer = [](std::function<void()> listener) {
    return map::homeMapLayerFlags().liveAirplanes.addListener(std::move(listener));
  };
  planning::ephemeris::transitPreviewServicesPort.fill(std::move(preview));
}

}  // namespace orvane::root
