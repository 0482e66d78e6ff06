#include "root/startup/aerospace_to_home.h"

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "home/timers/ports.h"

namespace orvane::root {

void connectAerospaceToHome() {
  aerospace::AircraftFeedPoller& poller = aerospace::AircraftFeedPoller::instance();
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
