#include "user_data/aircraft_sources/aircraft_sources_sync.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "base/json_parse.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"
#include "user_data/account/account_service.h"
#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"
#include "user_data/aircraft_sources/ports.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr const char* kLogTag = "[aircraft sources] ";
// The pull looks at this many settings items for the sources item.
constexpr std::int64_t kSettingsItemsRead = 200;

void logFailure(const std::string& what) {
  platform::logLine(kLogTag + what + ": " + platform::describeError(std::current_exception()));
}

bool portAvailable(const AircraftUserSourcesPort& port) {
  return aircraftUserSourcesPort.filled() && port.readAircraftSourceList && port.publishAircraftUserSources &&
         port.applyAircraftPreferences && port.collectAircraftPreferences && port.applySelectedAircraftUserSource &&
         port.selectUserAircraftSource;
}

// The store keeps the server version in milliseconds; the device's edit
// time is in seconds.
std::int64_t secondsOf(std::int64_t milliseconds) {
  return milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
}

}  // namespace

ordered_json aircraftSourcesDocument(std::optional<std::string> sourcesText, std::optional<std::int64_t> sourcesUpdatedAt,
                                     ordered_json preferences) {
  ordered_json document = ordered_json::object();
  document["v"] = kAircraftSourcesDocumentVersion;
  document["sources"] = sourcesText.value_or("[]");
  document["sourcesUpdatedAt"] = sourcesUpdatedAt.value_or(0);
  document["preferences"] = std::move(preferences);
  return document;
}

bool deviceAircraftSourcesWin(std::optional<std::int64_t> remoteAt, bool remoteEmpty, bool localEmpty,
                              std::int64_t localAt, std::int64_t serverAt) {
  if (remoteAt || !remoteEmpty || localEmpty) return localAt >= 1 && remoteAt.value_or(serverAt) < localAt;
  return true;
}

bool aircraftSourcesPushNeeded(const json& document, bool accountWon) {
  const auto version = document.find("v");
  const auto preferences = document.find("preferences");
  const bool current = version != document.end() && version->is_number_integer() &&
                       version->get<std::int64_t>() == kAircraftSourcesDocumentVersion &&
                       document.contains("sourcesUpdatedAt") && preferences != document.end() &&
                       preferences->is_object();
  return !(current && accountWon);
}

AircraftSourcesSync::AircraftSourcesSync(UserDataSyncService& sync, AccountService& account,
                                         AircraftSourceCatalogueHolder& catalogue)
    : sync_(sync), account_(account), catalogue_(catalogue) {}

QCoro::Task<> AircraftSourcesSync::restore() {
  const AircraftUserSourcesPort port = aircraftUserSourcesPort.get();
  if (!aircraftUserSourcesPort.filled() || !port.loadAircraftUserSources) {
    platform::logLine(std::string(kLogTag) + "the live-aircraft feature is not available; nothing to restore");
    co_return;
  }
  co_await port.loadAircraftUserSources();
  if (!syncListener_.active()) {
    syncListener_ = sync_.addListener([this] { platform::runDetached(followSyncSnapshot(sync_.snapshot())); });
  }
  if (!catalogueListener_.active()) {
    catalogueListener_ = catalogue_.addListener([this] { onCatalogueChanged(); });
  }
  auto first = followSyncSnapshot(sync_.snapshot());
  co_await std::move(first);
}

QCoro::Task<> AircraftSourcesSync::followSyncSnapshot(UserDataSyncSnapshot snapshot) {
  if (!syncCompletedSince(lastRunAt_, snapshot)) co_return;
  lastRunAt_ = snapshot.lastRunAt;
  co_await pull();
}

QCoro::Task<> AircraftSourcesSync::pull() {
  if (pulling_ || !account_.currentUser()) co_return;
  pulling_ = true;
  bool pushAsked = false;
  try {
    pushAsked = co_await mergeAccountCopy();
  } catch (...) {
    // Nothing the user must act on: the next completed run pulls again.
    logFailure("pull failed");
    pushAsked = false;
  }
  pulling_ = false;
  const bool pending = std::exchange(pushPending_, false);
  if (pushAsked || pending) co_await push();
}

QCoro::Task<bool> AircraftSourcesSync::mergeAccountCopy() {
  const AircraftUserSourcesPort port = aircraftUserSourcesPort.get();
  if (!portAvailable(port)) co_return false;
  UserDataStore* store = co_await sync_.getUserDataStore();
  const std::vector<UserDataItem> items = queryUserDataItems(*store, OrvaneUserDataKind::settings, kSettingsItemsRead);
  const auto item = std::ranges::find_if(
      items, [](const UserDataItem& row) { return row.sid == kAircraftSourcesItemSid && !row.deleted; });
  // The account has no copy yet.
  if (item == items.end()) co_return true;

  const json document = base::parseJsonOrDiscarded(item->data);
  const auto sources = document.is_object() ? document.find("sources") : document.end();
  if (!document.is_object() || sources == document.end() || !sources->is_string()) {
    platform::logLine(std::string(kLogTag) + "the synced item \"airplane_sources\" holds no sources text; kept the "
                      "device's sources");
    co_return false;
  }

  platform::Preferences& preferences = platform::Preferences::instance();
  const ordered_json remote = port.readAircraftSourceList(sources->get_ref<const std::string&>());
  const std::optional<std::string> localText = preferences.getString(kAircraftUserSourcesListKey);
  const ordered_json local = port.readAircraftSourceList(localText);
  const std::int64_t localAt = preferences.getInt(kAircraftUserSourcesUpdatedAtKey).value_or(0);
  std::optional<std::int64_t> remoteAt;
  if (const auto at = document.find("sourcesUpdatedAt"); at != document.end() && at->is_number_integer()) {
    remoteAt = at->get<std::int64_t>();
  }
  const std::int64_t serverAt = secondsOf(item->serverTimestamp);
  const bool deviceWins = deviceAircraftSourcesWin(remoteAt, remote.empty(), local.empty(), localAt, serverAt);

  const ordered_json& winning = deviceWins ? local : remote;
  const std::string winningText = winning.dump();
  const bool listChanged = localText != winningText;
  if (listChanged) {
    preferences.setString(kAircraftUserSourcesListKey, winningText);
    port.publishAircraftUserSources(winning);
  }
  if (!deviceWins) {
    const std::int64_t accountAt = remoteAt.value_or(serverAt);
    if (preferences.getInt(kAircraftUserSourcesUpdatedAtKey) != accountAt) {
      preferences.setInt(kAircraftUserSourcesUpdatedAtKey, accountAt);
    }
  }
  const bool pushAsked = aircraftSourcesPushNeeded(document, !deviceWins);

  const auto settings = document.find("preferences");
  const AircraftSettingsChange change = port.applyAircraftPreferences(settings != document.end() ? *settings : json());
  if (listChanged || change.source) {
    port.applySelectedAircraftUserSource(winning);
  } else {
    port.selectUserAircraftSource(winning, port.selectedUserSourceId ? port.selectedUserSourceId() : std::nullopt);
  }
  if (change.shoot && port.reloadAircraftShootSettings) port.reloadAircraftShootSettings();
  co_return pushAsked;
}

QCoro::Task<> AircraftSourcesSync::push() {
  if (!account_.currentUser()) co_return;
  if (pulling_) {
    // The pull pushes once when it ends.
    pushPending_ = true;
    co_return;
  }
  const AircraftUserSourcesPort port = aircraftUserSourcesPort.get();
  if (!portAvailable(port)) co_return;
  try {
    const platform::Preferences& preferences = platform::Preferences::instance();
    const ordered_json document =
        aircraftSourcesDocument(preferences.getString(kAircraftUserSourcesListKey),
                                preferences.getInt(kAircraftUserSourcesUpdatedAtKey), port.collectAircraftPreferences());
    auto saving = sync_.saveSettingsItem(document.dump(), kAircraftSourcesItemSid);
    co_await std::move(saving);
  } catch (...) {
    logFailure("push failed");
  }
}

void AircraftSourcesSync::onCatalogueChanged() {
  const AircraftUserSourcesPort port = aircraftUserSourcesPort.get();
  if (!port.selectedUserSourceId || !port.isCatalogueUserSource) return;
  const std::optional<std::string> selected = port.selectedUserSourceId();
  if (!selected || selected->empty() || !port.isCatalogueUserSource(*selected)) return;
  if (port.storeSelectedSource) port.storeSelectedSource();
  if (port.restartLiveAircraftFeed) port.restartLiveAircraftFeed();
}

AircraftSourcesSync& aircraftSourcesSync() {
  static AircraftSourcesSync hooks(userDataSyncService(), accountService(), aircraftSourceCatalogue());
  return hooks;
}

QCoro::Task<> restoreAircraftUserSources() {
  try {
    co_await aircraftSourcesSync().restore();
  } catch (...) {
    logFailure("restore failed");
  }
}

void pushAircraftUserSourcesDetached() { platform::runDetached(aircraftSourcesSync().push()); }

}  // namespace orvane::user_data
