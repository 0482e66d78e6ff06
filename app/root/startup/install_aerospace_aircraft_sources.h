#pragma once

namespace orvane::root {

// Publishes the built-in aircraft source catalogue (with the service
// addresses of the preferences), reads the user's own aircraft sources, and
// joins them to the account: the live-aircraft side of the sources sync and
// the shoot settings' push hook. Runs before the cached and the downloaded
// catalogue are loaded.
void installAerospaceAircraftSources();

}  // namespace orvane::root
