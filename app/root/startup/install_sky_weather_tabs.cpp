#include "root/startup/install_sky_weather_tabs.h"

#include "aerospace/aircraft/live_aircraft_feed.h"
#include "planning/ephemeris/transit_preview/ports.h"
#include "platform/core/log.h"

namespace orvane::root {
namespace {

using aerospace::AircraftLiveConsumer;
using aerospace::LiveAircraftFeed;

void installTransitPreviewServices() {
  planning::ephemeris::TransitPreviewServicesPort services = planning::ephemeris::transitPreviewServicesPort.get();
  services.holdAircraftFeed = [] { LiveAircraftFeed::instance().acquire(AircraftLiveConsumer::transitPreview); };
  services.releaseAircraftFeed = [] {
    LiveAircraftFeed& feed = LiveAircraftFeed::instance();
    platform::logLine(feed.holds(AircraftLiveConsumer::transitPreview) ? "removed: transitPreview"
                                                                       : "remove ignored (not held): transitPreview");
    feed.release(AircraftLiveConsumer::transitPreview);
  };
  services.listenAircraftFeed = [](std::function<void()> listener) {
    return LiveAircraftFeed::instance().addListener(std::move(listener));
  };
  planning::ephemeris::transitPreviewServicesPort.fill(std::move(services));
}

}  // namespace

void installSkyWeatherTabs() { installTransitPreviewServices(); }

}  // namespace orvane::root
