#pragma once

namespace orvane::aerospace {

// Joins the user's own aircraft sources to the account: the live-aircraft
// side of the sources sync and the shoot settings' push hook. Part of
// registerAerospaceModule().
void registerAircraftSources();

// Publishes the built-in aircraft source catalogue (with the service
// addresses of the preferences) and reads the user's own aircraft sources.
// Start-up runs it once the preferences and the operator values are read,
// before the cached and the downloaded catalogue are loaded.
void startAircraftSources();

}  // namespace orvane::aerospace
