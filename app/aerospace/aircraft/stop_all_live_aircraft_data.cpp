/*
 * Switches off the map layer, the transit watch and the viewfinder's overlay and feed, then
 * force-stops the shared feed last. An empty switch-off function in the port is skipped.
 */
#include "aerospace/aircraft/stop_all_live_aircraft_data.h"

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/live_aircraft_feed.h"
#include "aerospace/aircraft/ports.h"
#include "aerospace/aircraft/viewfinder_aircraft_feed.h"
#include "map/surface/overlay_switch_actions.h"

namespace orvane::aerospace {

void stopAllLiveAircraftData() {
  map::setLiveAircraftLayerEnabled(false);
  transitWatchEnabled().setValue(false);
  if (const auto& switchOff = liveAircraftStopPort.get().switchOffViewfinderAircraftOverlay) switchOff();
  stopViewfinderAircraftFeed(LiveAircraftFeed::instance());
  LiveAircraftFeed::instance().forceStopLiveAircraftFeed();
}

}  // namespace orvane::aerospace
