/*
 * Connects the place search to the map's provider credentials and usage counts, and the locate
 * button to the home area's current location. The credentials store is reached at each call, so
 * answers follow its present state instead of a copy taken at start-up.
 */
#include "root/startup/install_geocoders.h"

#include "home/location/current_location.h"
#include "home/search/geocoders/ports.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_usage_sync.h"
#include "map/settings/ports.h"

namespace orvane::root {

void installGeocoderPorts() {
  using map::ProviderCredentialsStore;
  // The load hook completes only once the store's own load has, so a caller can await it before
  // asking for flags or keys.
  home::geocoderCredentialsPort.fill(
      {.loadProviderCredentials = []() -> QCoro::Task<> { co_await ProviderCredentialsStore::instance().load(); },
       .providerEnabledFlag =
           [](const std::string& id) { return ProviderCredentialsStore::instance().providerEnabledFlag(id); },
       .credentialFor = [](const std::string& id) { return ProviderCredentialsStore::instance().credentialFor(id); },
       .recordProviderUsage = [](const std::string& id, int count) { map::recordProviderUsage(id, count); }});
  // The control rail's current-location button.
  map::locateMapPort.fill({.goToMyLocation = [](const QWidget* context) { return home::goToCurrentLocation(context); }});
}

}  // namespace orvane::root
