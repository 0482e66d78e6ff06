#pragma once

#include <qcoro/qcorotask.h>

#include "user_data/account/account_service.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

// Applies the synced settings snapshot of a settings item to the preference
// store: its removed keys are removed and its values written, each only when
// the key may be synced; the UI language keys only when the snapshot's
// "app_locale_updated_at" is not older than the local one. Records the
// item's local update time as the applied stamp of `account`'s signed-in
// user, and when anything changed reloads the settings that depend on the
// keys. Answers whether any preference changed; false at once while the
// settings record is pushed or applied (appSettingsSyncBusy, which it sets
// meanwhile), and false without change when the data is no snapshot. A
// failure of a reload passes on.
QCoro::Task<bool> applySettingsSnapshot(UserDataItem item, const AccountService& account = accountService());

}  // namespace orvane::user_data
