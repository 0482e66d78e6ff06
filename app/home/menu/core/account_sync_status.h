#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::home {

// The sync stages the account card tells apart.
enum class AccountSyncStage { idle, running, failed };

// What the account card reads of the user-data sync and the network.
struct AccountSyncFacts {
  AccountSyncStage stage = AccountSyncStage::idle;
  bool syncEnabled = true;
  bool online = true;
  std::int64_t pending = 0;  // items changed here and not yet synchronised
};

// The card's status line for a signed-in user: a message key, and the
// pending count for the keys that take one.
struct AccountSyncStatus {
  std::string key;
  std::optional<std::int64_t> count{};
  bool operator==(const AccountSyncStatus&) const = default;
};

// The first rule that applies: a run in progress; sync switched off (paused,
// with the pending count when there is any); a failed run (offline with or
// without pending items, or online); else offline with pending items, offline
// and all synced, or all synced.
AccountSyncStatus accountSyncStatus(const AccountSyncFacts& facts);

// The sync button stands while something waits to be synchronised, and can
// be pressed only online, with sync on and no run in progress.
bool accountSyncButtonShown(const AccountSyncFacts& facts);
bool accountSyncButtonEnabled(const AccountSyncFacts& facts);

}  // namespace orvane::home
