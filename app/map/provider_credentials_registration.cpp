/*
 * Connects the provider credentials store to the ports through which other areas ask about keys,
 * use flags and choices. The port functions look the store up when they are called, so their
 * answers follow its current content rather than its state at registration. The web map check is
 * registered separately, by amending a port that may already be partly filled.
 */
#include "map/provider_credentials_registration.h"

#include <string>
#include <utility>

#include "common/terrain/ports.h"
#include "map/engines/ports.h"
#include "map/engines/providers/core/provider_style_choices.h"
#include "map/engines/providers/ports.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_key_check.h"
#include "map/engines/providers/provider_usage_sync.h"
#include "map/engines/street_view_check.h"
#include "map/surface/google_maps_web_surface.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
#include "user_data/account_page/ports.h"
#include "user_data/session/ports.h"
#include "user_data/time_zones/ports.h"
#include "user_data/time_zones/time_zone_db_client.h"

namespace orvane::map {

void registerProviderCredentials() {
  // Passes on the credential and the use flag by provider id. The listener is moved into the
  // store, and the caller gets back whatever addListener returns.
  mapEnginesCredentialsPort.fill(
      {.credentialFor = [](std::string_view id) { return ProviderCredentialsStore::instance().credentialFor(id); },
       .providerEnabledFlag =
           [](std::string_view id) { return ProviderCredentialsStore::instance().providerEnabledFlag(id); },
       .listenToCredentials = [](std::function<void()> listener) {
         return ProviderCredentialsStore::instance().addListener(std::move(listener));
       }});
  // Which raster styles the base map may draw: the use flags, the usable
  // keys and the layer choices of the providers page. The unsafe engines
  // stay the home map's own.
  mapSourceSettingsPort.fill(
      {.providerEnabled = [](std::string_view id) { return ProviderCredentialsStore::instance().providerEnabledFlag(id); },
       .providerKeyUsable =
           [](std::string_view id) { return ProviderCredentialsStore::instance().isProviderKeyActive(id); },
       .styleOffered =
           [](HomeMapStyle style) {
             // The layer choices go in as a function, so isStyleOffered can ask for the provider
             // it needs by id.
             return isStyleOffered(style, [](std::string_view id) {
               return ProviderCredentialsStore::instance().providerLayers(id);
             });
           }});
  // The elevation lookups load the keys, ask a keyed service only with an
  // active key and read the stored source choice.
  common::providerCredentialAccessPort.fill(
      {.load = []() -> QCoro::Task<> { co_await ProviderCredentialsStore::instance().load(); },
       .isKeyActive =
           [](std::string_view id) { return ProviderCredentialsStore::instance().isProviderKeyActive(id); },
       .providerChoice = [](std::string_view category) {
         return ProviderCredentialsStore::instance().providerChoice(category);
       }});
  // This port passes ids as std::string where its neighbours use string_view. Loading is awaited
  // inside the returned task, so a caller that awaits it continues only once the store's load has
  // finished. Usage counts and the lookup by coordinates go straight through to their own
  // functions.
  user_data::timeZonesCredentialsPort.fill(
      {.loadProviderCredentials = []() -> QCoro::Task<> { co_await ProviderCredentialsStore::instance().load(); },
       .providerEnabledFlag =
           [](const std::string& id) { return ProviderCredentialsStore::instance().providerEnabledFlag(id); },
       .credentialFor = [](const std::string& id) { return ProviderCredentialsStore::instance().credentialFor(id); },
       .recordProviderUsage = [](const std::string& id, int count) { recordProviderUsage(id, count); },
       .timeZoneDbAt = [](double latitude, double longitude) {
         return user_data::fetchTimeZoneDbZone(latitude, longitude);
       }});
  // The session gets just two questions, whether a key is active and what its credential is; it
  // has no way here to load the store or change it.
  user_data::sessionCredentialsPort.fill(
      {.isProviderKeyActive =
           [](std::string_view id) { return ProviderCredentialsStore::instance().isProviderKeyActive(id); },
       .credentialFor = [](std::string_view id) { return ProviderCredentialsStore::instance().credentialFor(id); }});
  user_data::accountPageCredentialsPort.fill({.syncedKeyCount = [] {
    ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
    // The load is started without waiting, so the caller gets its answer at once and may see the
    // count from before loading. Calls made before the store reports itself loaded start the load
    // again.
    if (!store.loaded()) platform::runDetached(store.load());
    // The address of the store's own object is handed out rather than a copy, so the caller can
    // follow the count as loading changes it.
    return &store.syncedKeyCount();
  }});
}

void registerWebMapKeyCheck() {
  // fill takes the whole port, so the current content is read first and just one member replaced.
  // Starting from an empty struct would drop a check that is already there.
  ProviderWebChecksPort checks = providerWebChecksPort.get();
  checks.webMapCheck = [](const QWidget* view, std::string providerId, std::string key) {
    // The script host and the texts are fetched when a check runs, not at registration, so a later
    // change of the settings takes effect.
    return runStreetViewCheck(view, std::move(providerId), std::move(key), credentialTextsFor(view),
                              {.scriptHost = QString::fromStdString(desktopMapSettings().googleMapsScriptHost)});
  };
  providerWebChecksPort.fill(std::move(checks));
}

}  // namespace orvane::map
