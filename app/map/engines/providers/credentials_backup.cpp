#include "map/engines/providers/credentials_backup.h"

#include <QDateTime>
#include <algorithm>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "map/engines/providers/core/credentials_fingerprint.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "user_data/account/account_service.h"
#include "user_data/credentials/core/credentials_backup_cipher.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {

using user_data::OrvaneUserDataKind;
using user_data::OrvaneUserDataSyncSkipReason;

namespace {

constexpr const char* kItemSid = "credentials";
constexpr const char* kBackupField = "backup";
constexpr std::chrono::milliseconds kIdleLimit{120000};

// Whether the local backup item has changes the cloud lacks (or is gone).
bool isDirty(user_data::UserDataStore& local) {
  const auto item = user_data::readStoredItem(local, OrvaneUserDataKind::credentials, kItemSid);
  return !item || item->dirty;
}

// The keys in a backup's plain text; none when it is not a JSON object of texts.
std::optional<std::map<std::string, std::string>> keysOfPlainText(const std::string& plain) {
  const nlohmann::json json = base::parseJsonOrDiscarded(plain);
  if (!json.is_object()) return std::nullopt;
  std::map<std::string, std::string> keys;
  for (const auto& [id, value] : json.items()) {
    if (value.is_string()) keys[id] = value.get<std::string>();
  }
  return keys;
}

// The keys of a backup that this device lacks, for providers it knows.
std::vector<std::pair<std::string, std::string>> missingKeys(
    const std::optional<std::map<std::string, std::string>>& backup, const ProviderCredentialsStore& store) {
  std::vector<std::pair<std::string, std::string>> missing;
  if (!backup) return missing;
  const std::vector<std::string>& known = ProviderCredentialsStore::keyedProviderIds();
  for (const auto& [id, key] : *backup) {
    if (key.empty() || store.hasProviderKey(id)) continue;
    if (std::find(known.begin(), known.end(), id) == known.end()) continue;
    missing.emplace_back(id, key);
  }
  return missing;
}

// The item's document: the keys, encrypted under the seed.
std::string backupItemData(const std::string& seed, const std::map<std::string, std::string>& keys) {
  nlohmann::json document = nlohmann::json::object();
  document[kBackupField] = user_data::encryptCredentialsBackup(seed, nlohmann::json(keys).dump());
  return document.dump();
}

CredentialsSyncResult outcome(CredentialsSyncStatus status, std::vector<std::string> restored = {}) {
  CredentialsSyncResult result;
  result.status = status;
  result.restoredIds = std::move(restored);
  return result;
}

std::optional<CredentialsSyncStatus> statusOfSkip(const user_data::UserDataSyncResult& result) {
  if (!result.skipReason) return std::nullopt;
  switch (*result.skipReason) {
    case OrvaneUserDataSyncSkipReason::busy: return CredentialsSyncStatus::busy;
    case OrvaneUserDataSyncSkipReason::signedOut: return CredentialsSyncStatus::signedOut;
    case OrvaneUserDataSyncSkipReason::syncOff: return CredentialsSyncStatus::failed;
  }
  return CredentialsSyncStatus::failed;
}

}  // namespace

struct CredentialsBackup::Chain {
  bool running = false;
  std::vector<platform::Completer<void>> waiting;
};

std::string_view credentialsSyncStatusKey(CredentialsSyncStatus status) {
  switch (status) {
    case CredentialsSyncStatus::synced: return "cred_sync_done";
    case CredentialsSyncStatus::signedOut: return "cred_sync_signed_out";
    case CredentialsSyncStatus::seedNeeded: return "cred_sync_seed_needed";
    case CredentialsSyncStatus::backupUnreadable: return "cred_sync_unreadable";
    case CredentialsSyncStatus::noKeys: return "cred_sync_no_keys";
    case CredentialsSyncStatus::busy: return "cred_sync_busy";
    case CredentialsSyncStatus::failed: return "cred_sync_failed";
  }
  return "cred_sync_failed";
}

CredentialsBackup::CredentialsBackup(ProviderCredentialsStore& store, user_data::UserDataSyncService& sync,
                                     user_data::AccountService& account)
    : store_(store), sync_(sync), account_(account), chain_(std::make_unique<Chain>()) {}

CredentialsBackup::~CredentialsBackup() = default;

CredentialsBackup& CredentialsBackup::instance() {
  static CredentialsBackup backup(ProviderCredentialsStore::instance(), user_data::userDataSyncService(),
                                  user_data::accountService());
  return backup;
}

QCoro::Task<CredentialsSyncResult> CredentialsBackup::sync(bool allowOverwrite) {
  if (chain_->running) {
    platform::Completer<void> turn;
    chain_->waiting.push_back(turn);
    co_await turn;
  }
  chain_->running = true;
  const auto next = [this] {
    if (chain_->waiting.empty()) {
      chain_->running = false;
      return;
    }
    platform::Completer<void> turn = chain_->waiting.front();
    chain_->waiting.erase(chain_->waiting.begin());
    turn.complete();
  };
  try {
    CredentialsSyncResult result = co_await syncOnce(allowOverwrite);
    next();
    co_return result;
  } catch (...) {
    next();
    throw;
  }
}

QCoro::Task<std::optional<std::string>> CredentialsBackup::fetchBackupText(bool& busy) {
  co_await sync_.waitForSyncIdle(kIdleLimit);
  const user_data::UserDataSyncResult pulled = co_await sync_.syncKind(OrvaneUserDataKind::credentials);
  busy = pulled.skipReason == OrvaneUserDataSyncSkipReason::busy;
  user_data::UserDataStore& local = *co_await sync_.getUserDataStore();
  const auto item = user_data::readStoredItem(local, OrvaneUserDataKind::credentials, kItemSid);
  if (!item || item->deleted) co_return std::nullopt;
  const nlohmann::json json = base::parseJsonOrDiscarded(item->data);
  if (!json.is_object() || !json.contains(kBackupField) || !json[kBackupField].is_string()) {
    // Counts as unreadable: no seed can open it.
    co_return std::string();
  }
  co_return json[kBackupField].get<std::string>();
}

QCoro::Task<bool> CredentialsBackup::seedOpensBackup(std::string seed) {
  bool busy = false;
  const std::optional<std::string> text = co_await fetchBackupText(busy);
  if (!text) co_return true;
  co_return user_data::decryptCredentialsBackup(seed, *text).has_value();
}

QCoro::Task<CredentialsSyncResult> CredentialsBackup::syncOnce(bool allowOverwrite) {
  if (!account_.currentUser()) co_return outcome(CredentialsSyncStatus::signedOut);
  if (!store_.loaded()) co_await store_.load();
  const std::string seed = store_.seed();
  if (seed.empty()) co_return outcome(CredentialsSyncStatus::seedNeeded);

  bool busy = false;
  const std::optional<std::string> text = co_await fetchBackupText(busy);
  if (busy) co_return outcome(CredentialsSyncStatus::busy);
  CredentialsSyncResult result = outcome(CredentialsSyncStatus::synced);
  if (text) {
    const std::optional<std::string> plain = user_data::decryptCredentialsBackup(seed, *text);
    const auto restored = plain ? keysOfPlainText(*plain) : std::nullopt;
    if (!restored && !allowOverwrite) co_return outcome(CredentialsSyncStatus::backupUnreadable);
    // Keys of this device win; the backup fills in the ones it lacks.
    const std::vector<std::pair<std::string, std::string>> missing = missingKeys(restored, store_);
    for (const std::pair<std::string, std::string>& entry : missing) {
      co_await store_.setProviderCredential(entry.first, entry.second);
      result.restoredIds.push_back(entry.first);
    }
  }
  const std::map<std::string, std::string> keys = store_.keys();
  if (keys.empty() && !text) co_return outcome(CredentialsSyncStatus::noKeys);

  co_await sync_.saveCredentialsItem(backupItemData(seed, keys));
  // The write asks for a pending sync of its own; the item goes up with it
  // or with the push below.
  co_await sync_.waitForSyncIdle(kIdleLimit);
  user_data::UserDataStore& local = *co_await sync_.getUserDataStore();
  if (isDirty(local)) {
    const user_data::UserDataSyncResult pushed = co_await sync_.syncKind(OrvaneUserDataKind::credentials);
    if (const auto skipped = statusOfSkip(pushed)) co_return outcome(*skipped, result.restoredIds);
  }
  if (isDirty(*co_await sync_.getUserDataStore())) {
    platform::logLine("[credentials] backup not uploaded");
    co_return outcome(CredentialsSyncStatus::failed, result.restoredIds);
  }
  co_await store_.recordCredentialsSync(QDateTime::currentMSecsSinceEpoch(), credentialsFingerprint(keys),
                                        static_cast<int>(keys.size()));
  co_return result;
}

QCoro::Task<CredentialsSyncResult> backupCredentials() { co_return co_await CredentialsBackup::instance().sync(); }

}  // namespace orvane::map
