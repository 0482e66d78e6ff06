/*
 * Connects the banners' retries to the user-data sync service: the pending upload can be awaited,
 * while the full sync runs detached from its caller.
 */
#include "home/status/status_registration.h"

#include "home/status/ports.h"
#include "platform/core/async.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {

void registerStatusSync() {
  homeStatusSyncPort.fill({
      .syncPendingUserData = []() -> QCoro::Task<> { co_await user_data::userDataSyncService().syncPending(); },
      .syncAllUserData = [] { platform::runDetached(user_data::userDataSyncService().syncAll()); },
  });
}

}  // namespace orvane::home
