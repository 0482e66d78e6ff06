#include "root/startup/install_provider_credentials.h"

#include <QApplication>
#include <utility>

#include "common/terrain/ports.h"
#include "map/engines/ports.h"
#include "map/engines/providers/credentials_backup_scheduler.h"
#include "map/engines/providers/core/provider_style_choices.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_usage_alert_monitor.h"
#include "map/engines/providers/provider_usage_sync.h"
#include "map/engines/providers/ui/provider_usage_sheet.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
#include "user_data/account_page/ports.h"
#include "user_data/session/ports.h"
#include "user_data/time_zones/ports.h"
#include "user_data/time_zones/time_zone_db_client.h"

namespace orvane::root {

platform::ListenerHandle listenToProviderCredentials(std::function<void()> listener) {
  return map::ProviderCredentialsStore::instance().addListener(std::move(listener));
}

void installProviderCredentialsPorts() {
  using map::ProviderCredentialsStore;
  map::mapEnginesCredentialsPort.fill(
      {.credentialFor = [](std::string_view id) { return ProviderCredentialsStore::instance().credentialFor(id); },
       .providerEnabledFlag =
           [](std::string_view id) { return ProviderCredentialsStore::instance().providerEnabledFlag(id); },
       .listenToCredentials = listenToProviderCredentials});
  // Which raster styles the base map may draw: the use flags, the usable
  // keys and the layer choices of the providers page. The unsafe engines
  // stay the home map's own.
  map::mapSourceSettingsPort.fill(
      {.providerEnabled = [](std::string_view id) { return ProviderCredentialsStore::instance().providerEnabledFlag(id); },
       .providerKeyUsable =
           [](std::string_view id) { return ProviderCredentialsStore::instance().isProviderKeyActive(id); },
       .styleOffered =
           [](map::HomeMapStyle style) {
             return map::isStyleOffered(style, [](std::string_view id) {
               return ProviderCredentialsStore::instance().providerLayers(id);
             });
           }});
  // The elevation lookups read the stored source choice. The key loading and
  // checks of this port stay as they are.
  common::ProviderCredentialAccess access = common::providerCredentialAccessPort.get();
  access.providerChoice = [](std::string_view category) {
    return ProviderCredentialsStore::instance().providerChoice(category);
  };
  common::providerCredentialAccessPort.fill(std::move(access));
  user_data::timeZonesCredentialsPort.fill(
      {.loadProviderCredentials = []() -> QCoro::Task<> { co_await ProviderCredentialsStore::instance().load(); },
       .providerEnabledFlag =
           [](const std::string& id) { return ProviderCredentialsStore::instance().providerEnabledFlag(id); },
       .credentialFor = [](const std::string& id) { return ProviderCredentialsStore::instance().credentialFor(id); },
       .recordProviderUsage = [](const std::string& id, int count) { map::recordProviderUsage(id, count); },
       .timeZoneDbAt = [](double latitude, double longitude) {
         return user_data::fetchTimeZoneDbZone(latitude, longitude);
       }});
  user_data::sessionCredentialsPort.fill(
      {.isProviderKeyActive =
           [](std::string_view id) { return ProviderCredentialsStore::instance().isProviderKeyActive(id); },
       .credentialFor = [](std::string_view id) { return ProviderCredentialsStore::instance().credentialFor(id); }});
  user_data::accountPageCredentialsPort.fill({.syncedKeyCount = [] {
    ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
    if (!store.loaded()) platform::runDetached(store.load());
    return &store.syncedKeyCount();
  }});
}

void startProviderCredentials() {
  using map::ProviderCredentialsStore;
  platform::runDetached(map::ProviderCredentialsStore::instance().load());
  map::CredentialsBackupScheduler::instance().start();
  map::ProviderUsageSync::instance().start();
  // The usage alerts show in the active window; their action opens the
  // provider's usage sheet.
  static map::ProviderUsageAlertMonitor alerts(ProviderCredentialsStore::instance(),
                                               [](const map::ProviderUsageAlert& alert) {
                                                 return map::showProviderUsageAlert(
                                                     QApplication::activeWindow(), alert,
                                                     [](QWidget* context, const std::string& id) {
                                                       map::openProviderUsageSheet(context, id);
                                                     });
                                               });
  alerts.start();
}

}  // namespace orvane::root
