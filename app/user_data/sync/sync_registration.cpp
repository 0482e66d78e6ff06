#include "user_data/sync/sync_registration.h"

#include "platform/services/app_lifecycle.h"
#include "user_data/account/account_service.h"
#include "user_data/items/app_settings_sync.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {

void registerSync() {
  auto& service = userDataSyncService();
  // Installed before any pass runs, the usage records' first among them.
  installSettingsSyncHooks(service, accountService());
  service.allowedNowHook = [] {
    const auto state = platform::services::AppLifecycle::instance().state();
    return !state || *state == platform::services::AppLifecycleState::resumed;
  };
}

}  // namespace orvane::user_data
