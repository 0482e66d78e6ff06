#include "map/engines/providers/ui/provider_credentials_start.h"

#include <QApplication>
#include <string>

#include "map/engines/providers/credentials_backup_scheduler.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_usage_alert_monitor.h"
#include "map/engines/providers/provider_usage_sync.h"
#include "map/engines/providers/ui/provider_usage_sheet.h"
#include "platform/core/async.h"

namespace orvane::map {

void startProviderCredentials() {
  platform::runDetached(ProviderCredentialsStore::instance().load());
  CredentialsBackupScheduler::instance().start();
  ProviderUsageSync::instance().start();
  static ProviderUsageAlertMonitor alerts(ProviderCredentialsStore::instance(), [](const ProviderUsageAlert& alert) {
    return showProviderUsageAlert(QApplication::activeWindow(), alert,
                                  [](QWidget* context, const std::string& id) { openProviderUsageSheet(context, id); });
  });
  alerts.start();
}

}  // namespace orvane::map
