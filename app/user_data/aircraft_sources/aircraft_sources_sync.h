#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"
#include "user_data/sync/user_data_sync_snapshot.h"

namespace orvane::user_data {

class AccountService;
class AircraftSourceCatalogueHolder;
class UserDataSyncService;

// The id of the settings item that carries the user's aircraft sources.
inline constexpr const char* kAircraftSourcesItemSid = "airplane_sources";

// Keeps the live-aircraft user sources in step with the user-data sync: the
// feature's changes are saved as the settings item "airplane_sources", each
// completed sync run reloads the sources from that item, and a new catalogue
// refreshes a selected source that comes from it. Used on the UI loop; the
// referenced objects must outlive it.
class AircraftSourcesSync {
 public:
  AircraftSourcesSync(UserDataSyncService& sync, AccountService& account, AircraftSourceCatalogueHolder& catalogue);
  AircraftSourcesSync(const AircraftSourcesSync&) = delete;
  AircraftSourcesSync& operator=(const AircraftSourcesSync&) = delete;

  // Loads the user sources, then (once) starts following the sync service
  // and the catalogue, and reloads from the synced item when a run has ended
  // since. Logs and does nothing more without the live-aircraft feature.
  QCoro::Task<> restore();

  // Stores the sources document as the settings item when a user is signed
  // in; during a reload the save waits until the reload is over.
  QCoro::Task<> save(nlohmann::json document);

  // The sync listener: reloads from the synced item once for each run that
  // ended since the one last seen, not for progress of a running one.
  QCoro::Task<> followSyncSnapshot(UserDataSyncSnapshot snapshot);

  // The catalogue listener: a selected user source that comes from the
  // catalogue is stored again and the live feed restarted.
  void onCatalogueChanged();

  // Applies the document of the settings item "airplane_sources", when the
  // store holds a live one that reads as a JSON object.
  QCoro::Task<> reloadFromSettings();

 private:
  UserDataSyncService& sync_;
  AccountService& account_;
  AircraftSourceCatalogueHolder& catalogue_;
  std::optional<base::DateTime> lastRunAt_;
  bool reloading_ = false;
  std::optional<nlohmann::json> deferredSave_;
  platform::ListenerHandle syncListener_;
  platform::ListenerHandle catalogueListener_;
};

// The application's hooks, over its sync service, account and catalogue.
AircraftSourcesSync& aircraftSourcesSync();

// The start-up restore of the aircraft user sources (runs on by itself).
QCoro::Task<> restoreAircraftUserSources();

}  // namespace orvane::user_data
