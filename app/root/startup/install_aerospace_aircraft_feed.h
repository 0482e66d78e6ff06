#pragma once

namespace orvane::root {

// Binds the shared live-aircraft feed to the application's aircraft poller,
// so that holding the feed runs the poller, and after the first frame reads
// the aircraft settings and lets the poller follow the planning place and
// time and the transit watch switch.
void installAerospaceAircraftFeed();

}  // namespace orvane::root
