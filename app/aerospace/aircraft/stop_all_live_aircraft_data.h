#pragma once

namespace orvane::aerospace {

// Stops every live aircraft display at once, in this order: the home map's
// live aircraft layer switched off (and its switch stored), the transit watch
// off, the viewfinder's aircraft overlay off (LiveAircraftStopPort), the
// viewfinder's use of the feed stopped, and the shared feed force-stopped.
void stopAllLiveAircraftData();

}  // namespace orvane::aerospace
