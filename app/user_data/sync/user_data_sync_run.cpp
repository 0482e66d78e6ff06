#include "user_data/sync/user_data_sync_run.h"

#include "user_data/sync/sync_cancelled.h"

namespace orvane::user_data {

void UserDataSyncRun::checkGeneration() const {
  if (isCurrent && !isCurrent()) throw SyncCancelled();
}

void UserDataSyncRun::publishDone(std::int64_t done) const {
  if (publish) publish({.done = done});
}

void UserDataSyncRun::publishTotal(std::optional<std::int64_t> total, std::int64_t done) const {
  if (publish) publish({.done = done, .setTotal = true, .total = total});
}

void UserDataSyncRun::publishCounts(std::optional<std::int64_t> done) const {
  if (publish) publish({.done = done, .freshCounts = true});
}

}  // namespace orvane::user_data
