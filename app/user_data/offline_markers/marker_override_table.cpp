#include "user_data/offline_markers/marker_override_table.h"

#include <exception>
#include <optional>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/account/account_service.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

std::map<std::string, MarkerOverride>& table() {
  static std::map<std::string, MarkerOverride> overrides;
  return overrides;
}

void saveTable() {
  platform::Preferences::instance().setString(kPrefMarkerOverrides, markerOverridesToJsonText(table()));
  markerOverridesRevision().setValue(markerOverridesRevision().value() + 1);
}

QCoro::Task<> deleteSyncedWhenSignedIn(std::string markerId) {
  if (!accountService().currentUser()) co_return;
  co_await deleteSyncedMarkerOverride(userDataSyncService(), std::move(markerId));
}

}  // namespace

const std::map<std::string, MarkerOverride>& markerOverrideTable() { return table(); }

void loadMarkerOverrides() {
  const std::optional<std::string> stored = platform::Preferences::instance().getString(kPrefMarkerOverrides);
  if (!stored || stored->empty()) {
    table().clear();
    return;
  }
  try {
    table() = markerOverridesFromJsonText(*stored);
  } catch (const std::exception& error) {
    // The preference arrives from other devices through the settings sync.
    platform::logLine(std::string("marker overrides: ") + kPrefMarkerOverrides + " unreadable: " + error.what());
    table().clear();
  }
}

platform::ValueNotifier<int>& markerOverridesRevision() {
  static platform::ValueNotifier<int> revision{0};
  return revision;
}

QCoro::Task<> storeOverrideForMarker(std::string markerId, MarkerOverride override) {
  if (markerId.empty()) co_return;
  loadMarkerOverrides();
  if (!override.isMeaningful()) {
    if (table().erase(markerId) > 0) saveTable();
    co_await deleteSyncedWhenSignedIn(std::move(markerId));
    co_return;
  }
  const std::string json = markerOverrideToJson(override).dump();
  table()[markerId] = std::move(override);
  saveTable();
  co_await userDataSyncService().saveUserDataItem(json, OrvaneUserDataKind::markerOverride, markerId);
}

QCoro::Task<> removeMarkerOverride(std::string markerId) {
  loadMarkerOverrides();
  if (table().erase(markerId) == 0) co_return;
  saveTable();
  co_await deleteSyncedWhenSignedIn(std::move(markerId));
}

QCoro::Task<> deleteSyncedMarkerOverride(UserDataSyncService& sync, std::string markerId) {
  co_await sync.deleteUserDataItem(OrvaneUserDataKind::markerOverride, std::move(markerId));
}

}  // namespace orvane::user_data
