/*
 * Chooses the account card's sync message and the state of its button from the same set of facts.
 */
#include "home/menu/core/account_sync_status.h"

namespace orvane::home {

AccountSyncStatus accountSyncStatus(const AccountSyncFacts& facts) {
  const std::int64_t n = facts.pending;
  if (facts.stage == AccountSyncStage::running) return {"cred_syncing"};
  if (!facts.syncEnabled) return n < 1 ? AccountSyncStatus{"account_sync_paused"} : AccountSyncStatus{"account_sync_paused_pending", n};
  // Tested before the failed stage: offline with 3 items after a failed run still reports those 3.
  // Past this line, being offline means nothing is pending.
  if (!facts.online && n > 0) return {"home_menu_sync_offline_pending", n};
  if (facts.stage == AccountSyncStage::failed) return {facts.online ? "account_sync_failed" : "home_menu_sync_offline"};
  return {facts.online ? "home_menu_sync_all_synced" : "home_menu_sync_offline_all_synced"};
}

bool accountSyncButtonShown(const AccountSyncFacts& facts) { return facts.pending > 0; }

bool accountSyncButtonEnabled(const AccountSyncFacts& facts) {
  return facts.online && facts.syncEnabled && facts.stage != AccountSyncStage::running;
}

}  // namespace orvane::home
