#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>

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
// The preferences of the device's copy: the list text, and the time of its
// last local edit (seconds since the epoch; absent means never).
inline constexpr const char* kAircraftUserSourcesListKey = "apt_user_sources_v1";
inline constexpr const char* kAircraftUserSourcesUpdatedAtKey = "apt_user_sources_updated_at";
// The version of the account document written here.
inline constexpr int kAircraftSourcesDocumentVersion = 3;

// The account document of the device's copy: "v", "sources" (the stored list
// text itself, "[]" when none), "sourcesUpdatedAt" (0 when never) and
// "preferences" (the aircraft settings object), in that order.
nlohmann::ordered_json aircraftSourcesDocument(std::optional<std::string> sourcesText,
                                               std::optional<std::int64_t> sourcesUpdatedAt,
                                               nlohmann::ordered_json preferences);

// Whether the device's list wins over the account's. `remoteAt` is the
// document's "sourcesUpdatedAt", `serverAt` the item's server version, both
// in seconds like `localAt` (0 when never edited). When the account holds a
// time or sources, or the device none, the device wins only when it was
// edited (localAt >= 1) after the account (remoteAt, else serverAt); an
// account without time or sources loses to a device that has sources.
bool deviceAircraftSourcesWin(std::optional<std::int64_t> remoteAt, bool remoteEmpty, bool localEmpty,
                              std::int64_t localAt, std::int64_t serverAt);

// Whether a pull must write the device's copy back: unless the document is
// of the current version with "sourcesUpdatedAt" and a "preferences" object
// and the account's list won.
bool aircraftSourcesPushNeeded(const nlohmann::json& document, bool accountWon);

// Keeps the live-aircraft user sources in step with the account: the
// device's copy is pushed as the settings item "airplane_sources", each
// completed sync run pulls the account's copy and merges it into the device
// (the newer list wins, the settings are applied, the selected source is
// applied again), and a new catalogue refreshes a selected source that comes
// from it. Nothing happens while no user is signed in. Used on the UI loop;
// the referenced objects must outlive it.
class AircraftSourcesSync {
 public:
  AircraftSourcesSync(UserDataSyncService& sync, AccountService& account, AircraftSourceCatalogueHolder& catalogue);
  AircraftSourcesSync(const AircraftSourcesSync&) = delete;
  AircraftSourcesSync& operator=(const AircraftSourcesSync&) = delete;

  // Loads the user sources, then (once) starts following the sync service
  // and the catalogue, and pulls when a run has ended since. Logs and does
  // nothing more without the live-aircraft feature.
  QCoro::Task<> restore();

  // Merges the account's document into the device, then pushes when the
  // account's copy is missing, older or of an older form. A second pull
  // while one runs does nothing; errors end the pull without a push.
  QCoro::Task<> pull();

  // Writes the device's copy into the account's document (the store writes
  // it only when it changed); during a pull the push waits for its end, and
  // pushes asked for meanwhile are carried out once.
  QCoro::Task<> push();

  // The sync listener: pulls once for each run that ended since the one
  // last seen, not for progress of a running one.
  QCoro::Task<> followSyncSnapshot(UserDataSyncSnapshot snapshot);

  // The catalogue listener: a selected user source that comes from the
  // catalogue is stored again and the live feed restarted.
  void onCatalogueChanged();

  bool pulling() const { return pulling_; }

 private:
  QCoro::Task<bool> mergeAccountCopy();

  UserDataSyncService& sync_;
  AccountService& account_;
  AircraftSourceCatalogueHolder& catalogue_;
  std::optional<base::DateTime> lastRunAt_;
  bool pulling_ = false;
  bool pushPending_ = false;
  platform::ListenerHandle syncListener_;
  platform::ListenerHandle catalogueListener_;
};

// The application's hooks, over its sync service, account and catalogue.
AircraftSourcesSync& aircraftSourcesSync();

// The start-up restore of the aircraft user sources (runs on by itself).
QCoro::Task<> restoreAircraftUserSources();

// The push hook of the aircraft settings: pushes the device's copy (runs on by itself).
void pushAircraftUserSourcesDetached();

}  // namespace orvane::user_data
