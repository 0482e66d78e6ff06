#pragma once

namespace orvane::root {

// Publishes the built-in aircraft source catalogue (with the service
// addresses of the preferences) and reads the user's own aircraft sources;
// runs before the cached and the downloaded catalogue are loaded.
void installAerospaceAircraftSources();

}  // namespace orvane::root
