#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

class AccountService;
class UserDataSyncService;

// The application's own settings record: the settings item "app" of the
// user data, which keeps this device's syncable preferences in step with the
// signed-in account. Written as {"v": 2, "a": user id, "p": {key: value},
// "r": [removed keys]}; a key the stored record holds or lists as removed
// and this device no longer sets is listed in "r" (only when there is one).
// Everything runs on the UI loop.

// The undeleted settings item "app" of `sync`'s store; none without one.
QCoro::Task<std::optional<UserDataItem>> loadSettingsItem(UserDataSyncService& sync);

// Writes this device's syncable preferences as the record of the signed-in
// user. Nothing while signed out or while the record is pushed or applied;
// sets appSettingsSyncBusy meanwhile. A failing write passes on.
QCoro::Task<> uploadAppSettings(UserDataSyncService& sync, const AccountService& account);

// Takes over the account's record that a sync brought in, then uploads the
// merged state: when the item holds a record of version 2 or more of the
// signed-in account, applies it first (unless it holds local changes or was
// applied already at its update time), then uploads this device's settings.
// Nothing while signed out or busy. The sync service runs it before each
// pass with settings, on what the previous pass pulled.
QCoro::Task<> pullAppSettingsAfterSync(UserDataSyncService& sync, const AccountService& account);

// After a sync pass with settings: a missing or unreadable item, a record of
// version 1 or one of another account is replaced by this device's
// settings; a record of the account is applied when its update time differs
// from the applied marker. Nothing while signed out or busy.
QCoro::Task<> reconcileAppSettingsAfterSync(UserDataSyncService& sync, const AccountService& account);

// Makes the two above the before-pass and after-pass hooks of `sync`, for
// the life of the process; both objects must outlive it.
void installSettingsSyncHooks(UserDataSyncService& sync, const AccountService& account);

}  // namespace orvane::user_data
