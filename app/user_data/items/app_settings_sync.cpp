#include "user_data/items/app_settings_sync.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>
#include <utility>

#include "common/settings/settings_payload.h"
#include "common/settings/synced_preference_keys.h"
#include "platform/core/preferences.h"
#include "user_data/account/account_service.h"
#include "user_data/items/app_settings_sync_busy.h"
#include "user_data/items/settings_snapshot_apply.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::json;

constexpr const char* kAppSettingsSid = "app";
constexpr std::int64_t kRecordVersion = 2;

// A stored preference as JSON, with the type the store keeps; none for a
// value no getter reads and for a real that is not finite (JSON has none).
std::optional<Json> preferenceValue(const platform::Preferences& preferences, const std::string& key) {
  if (const auto flag = preferences.getBool(key)) return Json(*flag);
  if (const auto integer = preferences.getInt(key)) return Json(*integer);
  if (const auto real = preferences.getDouble(key)) {
    if (!std::isfinite(*real)) return std::nullopt;
    return Json(*real);
  }
  if (const auto text = preferences.getString(key)) return Json(*text);
  if (const auto texts = preferences.getStringList(key)) return Json(*texts);
  return std::nullopt;
}

// This device's syncable preferences, keys sorted.
Json collectSyncedPreferences(const platform::Preferences& preferences) {
  Json values = Json::object();
  for (const std::string& key : preferences.keys()) {
    if (!common::isSyncablePreferenceKey(key)) continue;
    if (auto value = preferenceValue(preferences, key)) values[key] = std::move(*value);
  }
  return values;
}

// The record document of `values` under `userId`. Removed keys are those the
// stored record already listed as removed or still held but this device no
// longer sets, less every key set here; the keys come out sorted, so an
// unchanged device writes the same text again.
std::string appSettingsDocument(const std::string& userId, Json values,
                                const std::optional<common::SettingsPayload>& stored) {
  std::set<std::string> removed;
  if (stored) {
    removed.insert(stored->removed.begin(), stored->removed.end());
    for (const auto& [key, value] : stored->prefs.items()) removed.insert(key);
  }
  for (const auto& [key, value] : values.items()) removed.erase(key);
  Json document{{"v", kRecordVersion}, {"a", userId}, {"p", std::move(values)}};
  if (!removed.empty()) document["r"] = std::vector<std::string>(removed.begin(), removed.end());
  return document.dump();
}

// Whether the item holds a record of version 2 or more written under `userId`.
bool holdsCurrentRecordOf(const std::optional<UserDataItem>& item, const std::string& userId) {
  if (!item) return false;
  const auto record = common::readSettingsPayload(item->data);
  return record && record->version >= kRecordVersion && record->author == userId;
}

bool appliedAt(const AccountService& account, const UserDataItem& item) {
  return platform::Preferences::instance().getInt(account.settingsSyncAppliedKey()) == item.localUpdatedAt;
}

}  // namespace

QCoro::Task<std::optional<UserDataItem>> loadSettingsItem(UserDataSyncService& sync) {
  UserDataStore& store = *co_await sync.getUserDataStore();
  std::optional<UserDataItem> item = readStoredItem(store, OrvaneUserDataKind::settings, kAppSettingsSid);
  if (item && item->deleted) item.reset();
  co_return item;
}

QCoro::Task<> uploadAppSettings(UserDataSyncService& sync, const AccountService& account) {
  if (appSettingsSyncBusy() || !account.currentUser()) co_return;
  AppSettingsSyncBusyMark mark;
  const std::optional<UserDataItem> item = co_await loadSettingsItem(sync);
  if (!account.currentUser()) co_return;  // signed out while the store opened
  const std::string& userId = account.currentUser()->objectId;
  auto stored = item ? common::readSettingsPayload(item->data) : std::nullopt;
  // Only the account's own record says what was removed: the keys of a
  // record another account left would strip this account's other devices.
  if (stored && stored->author != userId) stored.reset();
  // Named before the await: GCC 12 misplaces temporaries made inside one.
  std::string document =
      appSettingsDocument(userId, collectSyncedPreferences(platform::Preferences::instance()), stored);
  QCoro::Task<UserDataItem> saving =
      sync.saveUserDataItem(std::move(document), OrvaneUserDataKind::settings, std::string(kAppSettingsSid));
  co_await std::move(saving);
}

QCoro::Task<> pullAppSettingsAfterSync(UserDataSyncService& sync, const AccountService& account) {
  if (appSettingsSyncBusy() || !account.currentUser()) co_return;
  const std::optional<UserDataItem> item = co_await loadSettingsItem(sync);
  // The user may have signed out while the store opened.
  if (!account.currentUser() || !holdsCurrentRecordOf(item, account.currentUser()->objectId)) co_return;
  if (!item->dirty && !appliedAt(account, *item)) co_await applySettingsSnapshot(*item, account);
  co_await uploadAppSettings(sync, account);
}

QCoro::Task<> reconcileAppSettingsAfterSync(UserDataSyncService& sync, const AccountService& account) {
  if (appSettingsSyncBusy() || !account.currentUser()) co_return;
  const std::optional<UserDataItem> item = co_await loadSettingsItem(sync);
  if (!account.currentUser()) co_return;
  if (!holdsCurrentRecordOf(item, account.currentUser()->objectId)) {
    co_await uploadAppSettings(sync, account);
  } else if (!appliedAt(account, *item)) {
    co_await applySettingsSnapshot(*item, account);
  }
}

void installSettingsSyncHooks(UserDataSyncService& sync, const AccountService& account) {
  sync.settingsPreSyncHook = [&sync, &account] { return pullAppSettingsAfterSync(sync, account); };
  sync.settingsPostSyncHook = [&sync, &account] { return reconcileAppSettingsAfterSync(sync, account); };
}

}  // namespace orvane::user_data
