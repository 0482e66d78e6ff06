#include "root/startup/install_aerospace_aircraft_feed.h"

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/live_aircraft_feed.h"
#include "home/timers/ports.h"

namespace orvane::root {

void installAerospaceAircraftFeed() {
  aerospace::AircraftFeedPoller& poller = aerospace::AircraftFeedPoller::instance();
  aerospace::LiveAircraftFeed::instance().bindPoller(&poller);
  // Other features attach through the same port: only this member is set.
  home::PostFirstFrameAttachPort attachments = home::postFirstFrameAttachPort.get();
  attachments.attachLiveAircraftFeed = [&poller] {
    if (poller.listenersAttached) return;
    poller.loadAircraftSourceSettings();
    poller.attachAircraftPollerListeners();
  };
  home::postFirstFrameAttachPort.fill(std::move(attachments));
}

}  // namespace orvane::root
