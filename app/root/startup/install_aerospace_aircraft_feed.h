#pragma once

namespace orvane::root {

// Binds the shared live-aircraft feed to the application's aircraft poller,
// so that holding the feed runs the poller.
void installAerospaceAircraftFeed();

}  // namespace orvane::root
