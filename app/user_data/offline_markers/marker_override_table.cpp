/*
 * Keeps the user's marker overrides in step across a table in memory, the preference text and the
 * signed-in user's synced items. A load parses the preference, merges the synced items into it,
 * uploads overrides that have no item and publishes the result in the table. An edit rereads the
 * preference first, writes the changed table back and then pushes or deletes a single item. These
 * steps share one sync state, which remembers the item texts already seen and whether a sync is
 * running.
 */
#include "user_data/offline_markers/marker_override_table.h"

#include <exception>
#include <optional>
#include <set>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/account/account_service.h"
#include "base/text_trim.h"
#include "platform/core/listener_handle.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_change_notifier.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

std::map<std::string, MarkerOverride>& table() {
  static std::map<std::string, MarkerOverride> overrides;
  return overrides;
}

// The preference is written before the revision rises, so whoever reacts to the revision finds the
// table and the stored text already new.
void saveTable() {
  platform::Preferences::instance().setString(kPrefMarkerOverrides, markerOverridesToJsonText(table()));
  markerOverridesRevision().setValue(markerOverridesRevision().value() + 1);
}

bool signedIn() { return accountService().currentUser().has_value(); }

// Where the overrides stand against the signed-in user's synced items.
struct MarkerOverrideSyncState {
  // By marker id: the compact text last seen in, or written to, the user data.
  std::map<std::string, std::string> syncedTexts;
  // The user data may have changed since the last sync.
  bool dirty = true;
  // The user this state was built for; a load for another objectId resets the state.
  std::optional<std::string> userId;
  // The preference text as read at the end of the last sync. When the current text differs,
  // loadMarkerOverrides does not answer from cachedOverrides.
  std::optional<std::string> lastPreferenceText;
  std::optional<std::map<std::string, MarkerOverride>> cachedOverrides;
  bool watching = false;
  bool syncRunning = false;
  platform::ListenerHandle changesListener;
};

MarkerOverrideSyncState& syncState() {
  static MarkerOverrideSyncState state;
  return state;
}

// The listener and the watching flag stay, as they are not tied to a user, and syncRunning stays
// because a sync in flight clears it itself.
void resetMarkerOverrideSyncState() {
  MarkerOverrideSyncState& state = syncState();
  state.syncedTexts.clear();
  state.dirty = true;
  state.lastPreferenceText.reset();
  state.cachedOverrides.reset();
}

void watchMarkerOverrideChanges() {
  MarkerOverrideSyncState& state = syncState();
  if (state.watching) return;
  state.watching = true;
  UserDataChangeNotifier& changes = userDataSyncService().changes();
  // The listener only marks the state; the next load does the work.
  state.changesListener = changes.addListener([&changes] {
    if (changes.hasChangesOfKind(OrvaneUserDataKind::markerOverride)) syncState().dirty = true;
  });
}

std::optional<std::string> preferenceText() {
  return platform::Preferences::instance().getString(kPrefMarkerOverrides);
}

// The overrides of the preference text; none for a text that does not read (logged).
std::map<std::string, MarkerOverride> parsePreference(const std::optional<std::string>& text) {
  // A missing or blank preference simply means no overrides, so it is not logged as unreadable.
  if (!text || base::trimmedText(*text).empty()) return {};
  try {
    return markerOverridesFromJsonText(*text);
  } catch (const std::exception& error) {
    // The preference arrives from other devices through the settings sync.
    platform::logLine(std::string("marker overrides: ") + kPrefMarkerOverrides + " unreadable: " + error.what());
    return {};
  }
}

// The arguments are taken by value because the coroutine can suspend after the caller's variables
// are gone.
QCoro::Task<> pushMarkerOverride(std::string id, MarkerOverride override) {
  if (!signedIn()) co_return;
  std::string text = markerOverrideToCompactJson(override).dump();
  // Remembering the text lets a later merge recognise the item as this device's own and skip it.
  syncState().syncedTexts[id] = text;
  co_await userDataSyncService().saveUserDataItem(std::move(text), OrvaneUserDataKind::markerOverride, std::move(id));
}

}  // namespace

// A text not seen before replaces the held override, while a remembered text leaves it alone. With
// a new item a, a remembered item b and overrides b and c, a is added, b is kept and c goes to
// toUpload.
MarkerOverrideMerge mergeMarkerOverrideItems(std::map<std::string, std::string>& syncedTexts,
                                             std::map<std::string, MarkerOverride>& overrides,
                                             const std::vector<UserDataItem>& items) {
  MarkerOverrideMerge merge;
  std::set<std::string> sids;
  for (const UserDataItem& item : items) {
    // Noted before the item is read, so an item that does not read still counts as present and is
    // not overwritten by an upload.
    sids.insert(item.sid);
    const auto synced = syncedTexts.find(item.sid);
    // The last condition takes a known item in again when its override is gone from the map, for
    // instance after the preference was emptied.
    if (synced != syncedTexts.end() && synced->second == item.data && overrides.contains(item.sid)) continue;
    std::optional<MarkerOverride> read = markerOverrideFromCompactJson(item.data);
    if (!read) continue;
    syncedTexts[item.sid] = item.data;
    const auto held = overrides.find(item.sid);
    // The values are compared too: another text can hold an equal override, and then the
    // preference need not be written again.
    if (held == overrides.end() || !(held->second == *read)) {
      overrides[item.sid] = std::move(*read);
      merge.changed = true;
    }
  }
  for (const auto& [id, override] : overrides) {
    if (!sids.contains(id)) merge.toUpload.push_back(id);
  }
  return merge;
}

QCoro::Task<std::map<std::string, MarkerOverride>> syncMarkerOverrides(std::map<std::string, MarkerOverride> overrides) {
  MarkerOverrideSyncState& state = syncState();
  // No co_await stands between this check and setting the flag, so on the UI loop two syncs cannot
  // both get past it.
  if (state.syncRunning || !signedIn()) co_return overrides;
  state.syncRunning = true;
  watchMarkerOverrideChanges();
  try {
    UserDataStore* store = co_await userDataSyncService().getUserDataStore();
    // Cleared before the items are read, so a change reported during the uploads below sets it
    // again and the next load syncs once more.
    state.dirty = false;
    const std::vector<UserDataItem> items =
        queryUserDataItems(*store, OrvaneUserDataKind::markerOverride, kMarkerOverrideItemsRead);
    const MarkerOverrideMerge merge = mergeMarkerOverrideItems(state.syncedTexts, overrides, items);
    if (merge.changed) saveMarkerOverrides(overrides);
    for (const std::string& id : merge.toUpload) co_await pushMarkerOverride(id, overrides.at(id));
    state.lastPreferenceText = preferenceText();
    state.cachedOverrides = overrides;
    state.syncRunning = false;
  } catch (...) {
    // Without clearing syncRunning here, no later sync would start; dirty keeps the next load from
    // answering with the kept copy.
    state.dirty = true;
    state.syncRunning = false;
    throw;
  }
  co_return overrides;
}

QCoro::Task<std::map<std::string, MarkerOverride>> loadMarkerOverrides() {
  const std::optional<std::string> text = preferenceText();
  MarkerOverrideSyncState& state = syncState();
  if (const auto& user = accountService().currentUser()) {
    if (state.userId != user->objectId) {
      resetMarkerOverrideSyncState();
      state.userId = user->objectId;
    } else if (!state.dirty && !state.syncRunning && text == state.lastPreferenceText && state.cachedOverrides) {
      co_return std::as_const(*state.cachedOverrides);
    }
  }
  std::map<std::string, MarkerOverride> overrides = parsePreference(text);
  overrides = co_await syncMarkerOverrides(std::move(overrides));
  table() = overrides;
  co_return overrides;
}

void saveMarkerOverrides(const std::map<std::string, MarkerOverride>& overrides) {
  table() = overrides;
  saveTable();
}

const std::map<std::string, MarkerOverride>& markerOverrideTable() { return table(); }

void readMarkerOverrides() { table() = parsePreference(preferenceText()); }

platform::ValueNotifier<int>& markerOverridesRevision() {
  static platform::ValueNotifier<int> revision{0};
  return revision;
}

QCoro::Task<> setMarkerOverride(std::string markerId, MarkerOverride override) {
  if (markerId.empty()) co_return;
  // The edit is applied to what the preference holds now, as the table may not have been loaded
  // yet.
  readMarkerOverrides();
  if (!hasOverrideContent(override)) {
    if (table().erase(markerId) > 0) saveTable();
    // Runs even when the table held no override for the id, since the synced item may still exist.
    co_await deleteCloudMarkerOverride(std::move(markerId));
    co_return;
  }
  table()[markerId] = override;
  saveTable();
  // A sync in flight leaves the upload to a later sync.
  if (syncState().syncRunning) co_return;
  co_await pushMarkerOverride(std::move(markerId), std::move(override));
}

QCoro::Task<> removeMarkerOverride(std::string markerId) {
  readMarkerOverrides();
  if (table().erase(markerId) == 0) co_return;
  saveTable();
  co_await deleteCloudMarkerOverride(std::move(markerId));
}

QCoro::Task<> deleteCloudMarkerOverride(std::string markerId) {
  if (!signedIn() || syncState().syncRunning) co_return;
  co_await userDataSyncService().deleteUserDataItem(OrvaneUserDataKind::markerOverride, std::move(markerId));
}

}  // namespace orvane::user_data
