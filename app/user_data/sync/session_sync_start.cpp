#include "user_data/sync/session_sync_start.h"

#include <utility>

#include "platform/core/async.h"
#include "platform/core/listener_handle.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "user_data/account/account_service.h"
#include "user_data/offline_markers/marker_override_table.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

// The overrides loaded and synced; a failure is logged and the next load tries again.
QCoro::Task<> followMarkerOverrides() {
  try {
    co_await loadMarkerOverrides();
  } catch (...) {
    platform::logLine("marker overrides: sync failed: " + platform::describeError(std::current_exception()));
  }
}

}  // namespace

QCoro::Task<> restoreSessionAndStartSync(QCoro::Task<int> markerDatumMigration, std::function<void()> sessionRestored) {
  co_await accountService().restoreStoredSession();
  if (sessionRestored) sessionRestored();
  // The first sync uploads what the migration repaired, never the markers
  // it is still rewriting.
  co_await std::move(markerDatumMigration);
  co_await userDataSyncService().startSyncService();
  // The marker overrides follow the account: merged now and at every change of session.
  static const platform::ListenerHandle overridesFollowAccount =
      accountService().listeners().addListener([] { platform::runDetached(followMarkerOverrides()); });
  co_await followMarkerOverrides();
}

}  // namespace orvane::user_data
