#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "user_data/store/user_data_store.h"

namespace orvane::user_data {

// Where the sync of the user's data stands.
enum class OrvaneUserDataSyncStage { idle, downloadingMarkers, downloadingPlans, downloadingUserData, uploading, failed };

// Why a requested run did not take place.
enum class OrvaneUserDataSyncSkipReason { syncOff, signedOut, busy };

// The outcome of a run request: a skip reason, none when the run took place
// (or was dropped without one).
struct UserDataSyncResult {
  std::optional<OrvaneUserDataSyncSkipReason> skipReason{};
  friend bool operator==(const UserDataSyncResult&, const UserDataSyncResult&) = default;
};

// The item counts of the store that the account sheet shows.
struct UserDataCounts {
  std::int64_t planCount = 0;       // live root plans
  std::int64_t planChildCount = 0;  // live plans under a parent plan
  std::int64_t markerCount = 0;
  std::int64_t trackCount = 0;
  std::int64_t markerOverrideCount = 0;
  std::int64_t cameraElevationCount = 0;
  bool hasSettings = false;
  std::int64_t settingsCount = 0;  // entries under "p" of the settings item "app"
  bool hasCredentials = false;
  std::int64_t pendingCount = 0;   // dirty or deleted items
  std::int64_t conflictCount = 0;
  friend bool operator==(const UserDataCounts&, const UserDataCounts&) = default;
};

// Reads the counts with eleven small queries.
UserDataCounts readUserDataCounts(UserDataStore& store);

// The published state of the sync.
struct UserDataSyncSnapshot {
  OrvaneUserDataSyncStage stage = OrvaneUserDataSyncStage::idle;
  UserDataCounts counts{};
  std::int64_t done = 0;                 // items processed in the stage
  std::optional<std::int64_t> total{};   // items expected in the stage, none when not known
  std::optional<base::DateTime> lastRunAt{};  // device-local end of the last successful run
  bool fullDownload = false;             // the running full sync downloads some kind in full
  std::optional<std::string> message{};  // failure text of the last failed run
  bool offline = false;                  // the last failure was one of connectivity

  // Changes of a snapshot; an absent member keeps the old value.
  struct Changes {
    std::optional<OrvaneUserDataSyncStage> stage{};
    std::optional<UserDataCounts> counts{};
    std::optional<std::int64_t> done{};
    std::optional<std::int64_t> total{};
    std::optional<base::DateTime> lastRunAt{};
    std::optional<bool> fullDownload{};
    std::optional<std::string> message{};
    std::optional<bool> offline{};
    bool clearTotal = false;
    bool clearFailure = false;  // empties the message and sets offline to false
  };
  UserDataSyncSnapshot copyWith(const Changes& changes) const;
};

// done / total clamped to 0..1 in the running stages with a total above 0;
// none for an indeterminate indicator.
std::optional<double> syncProgressFraction(const UserDataSyncSnapshot& snapshot);
// "<text> <done>/<total>" in the running stages (without "/<total>" when
// unknown), else the text alone.
std::string syncStatusWithProgress(const std::string& text, const UserDataSyncSnapshot& snapshot);
// "<label>: YYYY-MM-DD HH:MM" in local time, or "<label>: <never>".
std::string lastSyncLabel(const std::string& label, const std::string& never,
                          const std::optional<base::DateTime>& lastRunAt);
// Whether a run ended since `previous`: idle with a different last-run time.
bool syncCompletedSince(const std::optional<base::DateTime>& previous, const UserDataSyncSnapshot& snapshot);

}  // namespace orvane::user_data
