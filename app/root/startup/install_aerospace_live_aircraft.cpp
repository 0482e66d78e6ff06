#include "root/startup/install_aerospace_live_aircraft.h"

#include <memory>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/aircraft_feed_request_log.h"
#include "aerospace/aircraft/aircraft_type_database.h"
#include "aerospace/aircraft/live_aircraft_feed.h"
#include "aerospace/aircraft/live_aircraft_layer.h"
#include "aerospace/aircraft/ports.h"
#include "aerospace/aircraft/stop_all_live_aircraft_data.h"
#include "aerospace/aircraft/ui/aircraft_source_page.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "home/timers/ports.h"
#include "map/legend/ports.h"
#include "map/selection/ui/aircraft/ports.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/ports.h"
#include "planning/ephemeris/transit_preview/ports.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "viewfinder/overlays/overlay_preferences.h"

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
  home::PostFirstFrameAttachPort attachments = home::postFirstFrameAttachPort.get();
  attachments.attachLiveAircraftLayer = [before = attachments.attachLiveAircraftLayer] {
    if (before) before();
    if (liveAircraftLayer()) return;
    liveAircraftLayer() = std::make_unique<aerospace::LiveAircraftLayer>(
        map::HomeMapController::instance(), aerospace::LiveAircraftFeed::instance(), pollerSources());
    // The stored switch of the layers sheet.
    liveAircraftLayer()->setWanted(map::homeMapLayerFlags().liveAirplanes.value());
    liveAircraftLayer()->init();
  };
  home::postFirstFrameAttachPort.fill(std::move(attachments));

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

  map::MapLegendFeaturesPort legend = map::mapLegendFeaturesPort.get();
  legend.watched = [before = legend.watched] {
    std::vector<platform::Listenable*> watched = before ? before() : std::vector<platform::Listenable*>{};
    watched.push_back(&aerospace::liveLayerLegendState());
    watched.push_back(&aerospace::AircraftFeedPoller::instance().state);
    watched.push_back(&aerospace::AircraftFeedPoller::instance().pollingNotifier);
    watched.push_back(&aerospace::AircraftFeedRequestLog::instance());
    return watched;
  };
  legend.aerospace = [before = legend.aerospace] {
    map::LegendAerospaceState state = before ? before() : map::LegendAerospaceState{};
    const aerospace::LiveLayerLegendState& layer = aerospace::liveLayerLegendState().value();
    state.aircraftLayerShown = layer.shown;
    state.aircraftSunZoneShown = layer.sunZoneShown;
    state.aircraftMoonZoneShown = layer.moonZoneShown;
    // The source status row: whether the feed runs, and how its requests went.
    const aerospace::AircraftFeedPoller& poller = aerospace::AircraftFeedPoller::instance();
    state.liveAircraftData = aerospace::LiveAircraftFeed::instance().active();
    state.feedPollerRunning = poller.polling || aerospace::transitWatchEnabled().value();
    state.feedSnapshotLoading = poller.state.value() && poller.state.value()->loading;
    state.aircraftCount = aerospace::LiveAircraftFeed::instance().snapshot().aircraft.size();
    state.feedLog.clear();
    for (const aerospace::AircraftFeedRequestEntry& entry : aerospace::AircraftFeedRequestLog::instance().entries()) {
      if (entry.action) continue;  // rotation decisions are not requests
      state.feedLog.push_back({.ok = entry.ok, .latencyMs = static_cast<double>(entry.latencyMs), .error = entry.text});
    }
    return state;
  };
  legend.stopLiveAircraftData = [before = legend.stopLiveAircraftData] {
    if (before) before();
    aerospace::stopAllLiveAircraftData();
  };
  legend.openAircraftSourcesPage = [](QWidget* context) {
    if (platform::ui::Navigator* navigator = common::appNavigatorOf(context)) {
      platform::runDetached(navigator->pushNamed(aerospace::kAircraftSourcesRoute));
    }
  };
  map::mapLegendFeaturesPort.fill(std::move(legend));

  // Stopping all live aircraft data switches the viewfinder's aircraft overlay off too.
  aerospace::liveAircraftStopPort.fill({.switchOffViewfinderAircraftOverlay = [] {
    viewfinder::OverlayPreferences& overlays = viewfinder::OverlayPreferences::instance();
    if (overlays.aircraftMode != viewfinder::AirplaneOverlayMode::off) {
      viewfinder::setAircraftOverlayMode(overlays, viewfinder::AirplaneOverlayMode::off);
    }
  }});

  // The aircraft sheet's sizes come from the type table.
  map::AircraftSheetPort sheet = map::aircraftSheetPort.get();
  sheet.typeDatabaseLoaded = [] { return aerospace::AircraftTypeDatabase::instance().loaded(); };
  sheet.loadAircraftTypeDatabase = [] { return aerospace::loadAircraftTypeDatabase(); };
  sheet.aircraftTypeLength = [](const std::string& typeCode) {
    return aerospace::aircraftTypeLength(aerospace::AircraftTypeDatabase::instance(), typeCode);
  };
  map::aircraftSheetPort.fill(std::move(sheet));

  // The transit preview follows the layer's switch.
  planning::ephemeris::TransitPreviewServicesPort preview = planning::ephemeris::transitPreviewServicesPort.get();
  preview.liveAircraftLayerOn = [] { return map::homeMapLayerFlags().liveAirplanes.value(); };
  preview.listenLiveAircraftLayer = [](std::function<void()> listener) {
    return map::homeMapLayerFlags().liveAirplanes.addListener(std::move(listener));
  };
  planning::ephemeris::transitPreviewServicesPort.fill(std::move(preview));
}

}  // namespace orvane::root
