#include "user_data/items/app_settings_sync.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "common/settings/settings_snapshot.h"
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
// value no getter reads.
std::optional<Json> preferenceValue(const platform::Preferences& preferences, const std::string& key) {
  if (const auto flag = preferences.getBool(key)) return Json(*flag);
  if (const auto integer = preferences.getInt(key)) return Json(*integer);
  if (const auto real = preferences.getDouble(key)) return Json(*real);
  if (const auto text = preferences.getString(key)) return Json(*text);
  if (const auto texts = preferences.getStringList(key)) return Json(*texts);
  return std::nullopt;
}

// The record document of this device's syncable preferences; the keys come
// out sorted, so an unchanged device writes the same text again.
std::string appSettingsDocument(const std::string& userId) {
  const platform::Preferences& preferences = platform::Preferences::instance();
  Json values = Json::object();
  for (const std::string& key : preferences.keys()) {
    if (!common::isSyncablePreferenceKey(key)) continue;
    if (auto value = preferenceValue(preferences, key)) values[key] = std::move(*value);
  }
  return Json{{"v", kRecordVersion}, {"a", userId}, {"p", std::move(values)}}.dump();
}

// Whether the item holds a record of version 2 or more written under `userId`.
bool holdsCurrentRecordOf(const std::optional<UserDataItem>& item, const std::string& userId) {
  if (!item) return false;
  const auto record = common::readSettingsSnapshot(item->data);
  return record && record->version >= kRecordVersion && record->author == userId;
}

bool appliedAt(const AccountService& account, const UserDataItem& item) {
  return platform::Preferences::instance().getInt(account.settingsSyncAppliedKey()) == item.localUpdatedAt;
}

}  // namespace

QCoro::Task<std::optional<UserDataItem>> readAppSettingsItem(UserDataSyncService& sync) {
  UserDataStore& store = *co_await sync.getUserDataStore();
  std::optional<UserDataItem> item = readStoredItem(store, OrvaneUserDataKind::settings, kAppSettingsSid);
  if (item && item->deleted) item.reset();
  co_return item;
}

QCoro::Task<> pushAppSettings(UserDataSyncService& sync, const AccountService& account) {
  if (appSettingsSyncBusy() || !account.currentUser()) co_return;
  AppSettingsSyncBusyMark mark;
  // Named before the await: GCC 12 misplaces temporaries made inside one.
  QCoro::Task<UserDataItem> saving = sync.saveUserDataItem(appSettingsDocument(account.currentUser()->objectId),
                                                           OrvaneUserDataKind::settings, std::string(kAppSettingsSid));
  co_await std::move(saving);
}

QCoro::Task<> prepareAppSettingsForSync(UserDataSyncService& sync, const AccountService& account) {
  if (appSettingsSyncBusy() || !account.currentUser()) co_return;
  const std::optional<UserDataItem> item = co_await readAppSettingsItem(sync);
  // The user may have signed out while the store opened.
  if (!account.currentUser() || !holdsCurrentRecordOf(item, account.currentUser()->objectId)) co_return;
  if (!item->dirty && !appliedAt(account, *item)) co_await applySettingsSnapshot(*item, account);
  co_await pushAppSettings(sync, account);
}

QCoro::Task<> reconcileAppSettingsAfterSync(UserDataSyncService& sync, const AccountService& account) {
  if (appSettingsSyncBusy() || !account.currentUser()) co_return;
  const std::optional<UserDataItem> item = co_await readAppSettingsItem(sync);
  if (!account.currentUser()) co_return;
  if (!holdsCurrentRecordOf(item, account.currentUser()->objectId)) {
    co_await pushAppSettings(sync, account);
  } else if (!appliedAt(account, *item)) {
    co_await applySettingsSnapshot(*item, account);
  }
}

void installSettingsSyncHooks(UserDataSyncService& sync, const AccountService& account) {
  sync.settingsPreSyncHook = [&sync, &account] { return prepareAppSettingsForSync(sync, account); };
  sync.settingsPostSyncHook = [&sync, &account] { return reconcileAppSettingsAfterSync(sync, account); };
}

}  // namespace orvane::user_data
