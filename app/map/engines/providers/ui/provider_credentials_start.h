#pragma once

namespace orvane::map {

// Reads the credentials store and starts the backup scheduler, the usage
// sync and the usage alerts (once). The alerts show in the active window;
// their action opens the provider's usage sheet. The Mapbox token in force
// once the keys are read is the map's for the run: the service-provider page
// says a restart is needed when a key change replaces it.
void startProviderCredentials();

}  // namespace orvane::map
