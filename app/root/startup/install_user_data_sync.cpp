#include "root/startup/install_user_data_sync.h"

#include "platform/core/async.h"
#include "platform/core/listener_handle.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "home/update_check/feedback_push_start.h"
#include "root/startup/ports.h"
#include "user_data/account/account_service.h"
#include "user_data/offline_markers/marker_override_table.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

// The overrides loaded and synced; a failure is logged and the next load tries again.
QCoro::Task<> followMarkerOverrides() {
  try {
    co_await user_data::loadMarkerOverrides();
  } catch (...) {
    platform::logLine("marker overrides: sync failed: " + platform::describeError(std::current_exception()));
  }
}

}  // namespace

void installUserDataSync() {
  // The failed-sync banner's retry and the offline banner's reconnection.
  StartupFeaturePort features = startupFeaturePort.filled() ? startupFeaturePort.get() : StartupFeaturePort{};
  features.syncAllUserData = [] { platform::runDetached(user_data::userDataSyncService().syncAll()); };
  startupFeaturePort.fill(std::move(features));
}

QCoro::Task<> restoreSessionAndStartSync(QCoro::Task<int> markerDatumMigration) {
  co_await user_data::accountService().restoreStoredSession();
  // Push registers for the restored account (on HarmonyOS only).
  platform::runDetached(home::startFeedbackPushAfterRestore());
  // The first sync uploads what the migration repaired, never the markers
  // it is still rewriting.
  co_await std::move(markerDatumMigration);
  co_await user_data::userDataSyncService().startSyncService();
  // The marker overrides follow the account: merged now and at every change of session.
  static const platform::ListenerHandle overridesFollowAccount =
      user_data::accountService().listeners().addListener([] { platform::runDetached(followMarkerOverrides()); });
  co_await followMarkerOverrides();
}

}  // namespace orvane::root
