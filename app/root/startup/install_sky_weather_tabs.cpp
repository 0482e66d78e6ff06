#include "root/startup/install_sky_weather_tabs.h"

#include "aerospace/aircraft/live_aircraft_feed.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/ephemeris/sky_objects/ui/sky_objects_tab_view.h"
#include "planning/ephemeris/transit_preview/ports.h"
#include "planning/ephemeris/weather_tab/ui/weather_tab_view.h"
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

void installSkyWeatherTabs() {
  installTransitPreviewServices();
  planning::EphemerisTabBodies& bodies = planning::ephemerisTabBodies();
  bodies.weather = [](planning::EphemerisPageContext& page, QWidget* parent) {
    return planning::ephemeris::buildWeatherTabBody(page, parent);
  };
  bodies.skyObjects = [](planning::EphemerisPageContext& page, QWidget* parent) {
    return planning::ephemeris::buildSkyObjectsTabBody(page, parent);
  };
}

}  // namespace orvane::root
