/*
 * Connects the geocoders to the user's provider credentials by filling a port with functions, so
 * that the searches depend on the port and not on the credentials store.
 */
#include "home/search/geocoders/geocoders_registration.h"

#include <string>

#include "home/search/geocoders/ports.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_usage_sync.h"

namespace orvane::home {

void registerGeocoders() {
  using map::ProviderCredentialsStore;
  // The store is looked up inside each function, at the time of the call, so nothing is loaded
  // during registration.
  geocoderCredentialsPort.fill(
      {.loadProviderCredentials = []() -> QCoro::Task<> { co_await ProviderCredentialsStore::instance().load(); },
       .providerEnabledFlag =
           [](const std::string& id) { return ProviderCredentialsStore::instance().providerEnabledFlag(id); },
       .credentialFor = [](const std::string& id) { return ProviderCredentialsStore::instance().credentialFor(id); },
       .recordProviderUsage = [](const std::string& id, int count) { map::recordProviderUsage(id, count); }});
}

}  // namespace orvane::home
