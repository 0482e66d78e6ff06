/*
 * Merges a received settings payload into the local preferences: removals first, then values, both
 * through one key filter, so a key found in both lists ends with the snapshot's value. Each value
 * is written with the type the preference already holds, where that matters. The applied stamp is
 * stored next, and the reloads come last so that they read the new values.
 */
#include "user_data/items/settings_snapshot_apply.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/format/core/text_value_readers.h"
#include "common/settings/ephemeris_settings.h"
#include "common/settings/settings_payload.h"
#include "common/settings/synced_preference_keys.h"
#include "platform/core/preferences.h"
#include "user_data/account/account_service.h"
#include "user_data/items/app_settings_sync_busy.h"
#include "user_data/items/ports.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kAppLocaleKey = "app_locale";
constexpr const char* kAppLocaleUpdatedAtKey = "app_locale_updated_at";

bool isLocaleKey(const std::string& key) { return key == kAppLocaleKey || key == kAppLocaleUpdatedAtKey; }

// Whether the snapshot's UI language is to replace the local one.
bool remoteLocaleIsNewer(const platform::Preferences& preferences, const Json& values) {
  // No local stamp counts as 0. A remote stamp that is absent or not a number is handed on as
  // none.
  const std::int64_t local = preferences.getInt(kAppLocaleUpdatedAtKey).value_or(0);
  const auto remote = values.find(kAppLocaleUpdatedAtKey);
  return common::remoteStampIsNewer(
      local, remote != values.end() && remote->is_number() ? std::optional(remote->get<double>()) : std::nullopt);
}

// A JSON number truncated to a 64-bit integer; none beyond that range.
std::optional<std::int64_t> truncatedInteger(const Json& number) {
  // Unsigned numbers come first because is_number_integer() is true for them too, and reading
  // 9223372036854775808 as signed would turn it negative.
  if (number.is_number_unsigned()) {
    const auto value = number.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  if (number.is_number_integer()) return number.get<std::int64_t>();
  const double whole = std::trunc(number.get<double>());
  // The bounds are -2^63 and 2^63. The upper one is excluded because INT64_MAX has no exact
  // double, and casting a double outside the range is undefined.
  if (!std::isfinite(whole) || whole < -9.2233720368547758e18 || whole >= 9.2233720368547758e18) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

// Writes one synced value with the type the preference keeps; false for a
// value of a type preferences do not hold.
bool writeSyncedValue(platform::Preferences& preferences, const std::string& key, const Json& value) {
  if (value.is_boolean()) {
    preferences.setBool(key, value.get<bool>());
    return true;
  }
  if (value.is_number()) {
    // The stored type wins over the JSON type: 2.7 for a key held as integer is written as 2, and
    // 3 for a key held as real as 3.0. A new key follows the JSON number.
    const bool holdsInteger = preferences.getInt(key).has_value();
    const bool holdsReal = !holdsInteger && preferences.getDouble(key).has_value();
    if (holdsInteger || (value.is_number_integer() && !holdsReal)) {
      const auto integer = truncatedInteger(value);
      if (!integer) return false;
      preferences.setInt(key, *integer);
      return true;
    }
    preferences.setDouble(key, value.get<double>());
    return true;
  }
  if (value.is_string()) {
    preferences.setString(key, value.get<std::string>());
    return true;
  }
  if (value.is_array()) {
    std::vector<std::string> texts;
    for (const auto& element : value) {
      // One element that is no text rejects the whole list before anything is stored, so the old
      // list stays.
      if (!element.is_string()) return false;
      texts.push_back(element.get<std::string>());
    }
    preferences.setStringList(key, texts);
    return true;
  }
  return false;
}

}  // namespace

QCoro::Task<bool> applySettingsSnapshot(UserDataItem item, const AccountService& account) {
  if (appSettingsSyncBusy()) co_return false;
  // Nothing is awaited between the test and the mark. As a local, the mark lasts through the
  // awaited reloads, also when one of them throws.
  AppSettingsSyncBusyMark mark;

  const auto snapshot = common::readSettingsPayload(item.data);
  if (!snapshot) co_return false;

  auto& preferences = platform::Preferences::instance();
  // Decided once before any write: the loops below may replace the local stamp, and a later
  // comparison would then depend on the order of the keys.
  const bool localeAccepted = remoteLocaleIsNewer(preferences, snapshot->prefs);
  const auto passes = [&](const std::string& key) {
    if (isLocaleKey(key) && !localeAccepted) return false;
    return common::isSyncablePreferenceKey(key);
  };

  bool changed = false;
  bool localeHandled = false;
  for (const auto& key : snapshot->removed) {
    if (!passes(key)) continue;
    localeHandled = localeHandled || key == kAppLocaleKey;
    if (preferences.containsKey(key)) {
      preferences.remove(key);
      changed = true;
    }
  }
  for (const auto& [key, value] : snapshot->prefs.items()) {
    if (!passes(key)) continue;
    localeHandled = localeHandled || key == kAppLocaleKey;
    // A write counts as a change even when the stored value was already the same.
    if (writeSyncedValue(preferences, key, value)) changed = true;
  }
  // Stored also when nothing changed, and before the reloads, so a reload that throws does not
  // undo it.
  preferences.setInt(account.settingsSyncAppliedKey(), item.localUpdatedAt);

  if (changed) {
    const auto& reloads = settingsSnapshotReloadPort.get();
    if (localeHandled && reloads.reloadAppLocale) co_await reloads.reloadAppLocale();
    common::loadEphemerisSettings();
    if (reloads.reloadHomeMapLayers) reloads.reloadHomeMapLayers();
    if (reloads.reloadSharpCapEndpoints) co_await reloads.reloadSharpCapEndpoints();
  }
  co_return changed;
}

}  // namespace orvane::user_data
