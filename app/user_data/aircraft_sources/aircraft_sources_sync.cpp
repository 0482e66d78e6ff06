#include "user_data/aircraft_sources/aircraft_sources_sync.h"

#include <exception>
#include <string>
#include <utility>

#include "base/json_parse.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "user_data/account/account_service.h"
#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"
#include "user_data/aircraft_sources/ports.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

constexpr const char* kLogTag = "[aircraft sources] ";

void logFailure(const std::string& what) {
  platform::logLine(kLogTag + what + ": " + platform::describeError(std::current_exception()));
}

}  // namespace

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

QCoro::Task<> AircraftSourcesSync::save(nlohmann::json document) {
  if (!account_.currentUser()) co_return;
  if (reloading_) {
    // The reload applies the synced sources, which the feature answers with
    // a save of what it just took: write that once the reload is over.
    deferredSave_ = std::move(document);
    co_return;
  }
  auto saving = sync_.saveUserDataItem(document.dump(), OrvaneUserDataKind::settings, kAircraftSourcesItemSid);
  co_await std::move(saving);
}

QCoro::Task<> AircraftSourcesSync::followSyncSnapshot(UserDataSyncSnapshot snapshot) {
  if (!syncCompletedSince(lastRunAt_, snapshot)) co_return;
  lastRunAt_ = snapshot.lastRunAt;
  co_await reloadFromSettings();
}

void AircraftSourcesSync::onCatalogueChanged() {
  const AircraftUserSourcesPort port = aircraftUserSourcesPort.get();
  if (!port.selectedUserSourceId || !port.isCatalogueUserSource) return;
  const std::optional<std::string> selected = port.selectedUserSourceId();
  if (!selected || selected->empty() || !port.isCatalogueUserSource(*selected)) return;
  if (port.storeSelectedSource) port.storeSelectedSource();
  if (port.restartLiveAircraftFeed) port.restartLiveAircraftFeed();
}

QCoro::Task<> AircraftSourcesSync::reloadFromSettings() {
  const AircraftUserSourcesPort port = aircraftUserSourcesPort.get();
  if (!port.applyAircraftSourcesDocument) co_return;
  reloading_ = true;
  try {
    UserDataStore* store = co_await sync_.getUserDataStore();
    const auto item = readStoredItem(*store, OrvaneUserDataKind::settings, kAircraftSourcesItemSid);
    if (item && !item->deleted) {
      nlohmann::json document = base::parseJsonOrDiscarded(item->data);
      if (document.is_object()) {
        auto applying = port.applyAircraftSourcesDocument(std::move(document));
        co_await std::move(applying);
      } else {
        platform::logLine(std::string(kLogTag) + "the synced item \"airplane_sources\" is not a JSON object; kept "
                          "the sources as they are");
      }
    }
  } catch (...) {
    logFailure("reload from the synced settings failed");
  }
  reloading_ = false;
  if (auto deferred = std::exchange(deferredSave_, std::nullopt)) {
    auto saving = save(std::move(*deferred));
    co_await std::move(saving);
  }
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

}  // namespace orvane::user_data
