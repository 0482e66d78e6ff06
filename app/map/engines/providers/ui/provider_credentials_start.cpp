/*
 * Starts the background work around provider credentials: loading the keys, the backup scheduler,
 * the usage sync and the usage alerts. The token recorded after the load is shared with the check
 * installed on the credentials page, which compares it with the current one.
 */
#include "map/engines/providers/ui/provider_credentials_start.h"

#include <QApplication>
#include <optional>
#include <string>

#include "map/engines/providers/credentials_backup_scheduler.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_usage_alert_monitor.h"
#include "map/engines/providers/provider_usage_sync.h"
#include "map/engines/providers/ui/provider_credentials_page.h"
#include "map/engines/providers/ui/provider_usage_sheet.h"
#include "platform/core/async.h"
#include "user_data/session/remote_config.h"

namespace orvane::map {
namespace {

// The Mapbox token in force once the keys of this run were read: the one
// the map runs on until the next start.
std::optional<user_data::EffectiveMapboxToken>& startMapboxToken() {
  static std::optional<user_data::EffectiveMapboxToken> token;
  return token;
}

QCoro::Task<> loadKeysAndKeepTheStartToken() {
  // The token is read only after the load has finished; read earlier, it could miss the stored
  // keys.
  co_await ProviderCredentialsStore::instance().load();
  startMapboxToken() = user_data::effectiveMapboxToken();
}

}  // namespace

void startProviderCredentials() {
  // Cleared before the load is launched, as a later reset could wipe the token it records.
  startMapboxToken().reset();
  ProviderCredentialsPage::mapboxTokenChangedSinceStart() = [] {
    const std::optional<user_data::EffectiveMapboxToken>& started = startMapboxToken();
    // Until the load has recorded a token the answer is false, so no restart is suggested during
    // start-up.
    return started && user_data::mapboxTokenNeedsRestart(*started, user_data::effectiveMapboxToken());
  };
  platform::runDetached(loadKeysAndKeepTheStartToken());
  CredentialsBackupScheduler::instance().start();
  ProviderUsageSync::instance().start();
  // Static, so the monitor outlives this function and a repeated call reuses it. The active window
  // is looked up per alert and is null when no window of the application has focus.
  static ProviderUsageAlertMonitor alerts(ProviderCredentialsStore::instance(), [](const ProviderUsageAlert& alert) {
    return showProviderUsageAlert(QApplication::activeWindow(), alert,
                                  [](QWidget* context, const std::string& id) { openProviderUsageSheet(context, id); });
  });
  alerts.start();
}

}  // namespace orvane::map
