#include "root/startup/install_aerospace_aircraft_feed.h"

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/live_aircraft_feed.h"

namespace orvane::root {

void installAerospaceAircraftFeed() {
  aerospace::LiveAircraftFeed::instance().bindPoller(&aerospace::AircraftFeedPoller::instance());
}

}  // namespace orvane::root
