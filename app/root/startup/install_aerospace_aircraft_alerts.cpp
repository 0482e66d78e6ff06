#include "root/startup/install_aerospace_aircraft_alerts.h"

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/aircraft_transit_alerts.h"
#include "aerospace/aircraft/embedded_web_view_json_fetcher.h"
#include "platform/services/beep_player.h"

namespace orvane::root {

void installAerospaceAircraftAlerts() {
  aerospace::AircraftFeedPoller& poller = aerospace::AircraftFeedPoller::instance();
  poller.alertHooks = aerospace::aircraftTransitAlertHooks();
  poller.webViewFetcherFactory = aerospace::createWebViewFetcher;
  platform::services::setBeepSynthesizer(aerospace::synthesizeBeepClip);
}

}  // namespace orvane::root
