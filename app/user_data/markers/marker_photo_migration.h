#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvane::user_data {

class UserDataSyncService;

inline constexpr const char* kMarkerPhotoMigrationVersionKey = "orvane_marker_photo_sync_migration_version";
inline constexpr const char* kMarkerPhotoMigratedSidsKey = "orvane_marker_photo_sync_migrated_sids_v1";
inline constexpr const char* kMarkerPhotoRetryAttemptsKey = "orvane_marker_photo_sync_retry_attempts_v1";

// One marker (or, with an empty sid, the whole run) the photo migration could not move.
struct PhotoMigrationFailure {
  std::string sid;
  std::string error;
  std::string stackTrace;
  std::exception_ptr cause;  // for the sync error report
};

struct PhotoMigrationResult {
  std::vector<PhotoMigrationFailure> failures;
};

struct PhotoMigrationPass {
  int changed = 0;
  std::vector<PhotoMigrationFailure> failures;
};

// The progress of one pass: the sids already migrated, kept in the
// preferences in batches so that an interrupted pass resumes.
class MarkerPhotoMigration {
 public:
  // The migrated set, read from the preference on first use.
  const std::set<std::string>& migratedSids();
  // Adds a sid; writes the set once max(64, size / 4) new sids gathered.
  void markMigrated(const std::string& sid);
  // Writes the set when new sids wait.
  void writeIfDirty();
  // Ends the pass: forgets the set and removes its preference.
  void reset();

 private:
  std::optional<std::set<std::string>> migrated_;
  bool dirty_ = false;
  std::size_t addedSinceWrite_ = 0;
};

// Moves the photos of one marker (sid) out of its data; true when the item changed.
using MigrateMarkerPhotos = std::function<QCoro::Task<bool>(std::string sid)>;

// Runs the per-marker migration over the sids in order, recording progress
// and collecting each failure; yields to the event loop between markers.
QCoro::Task<PhotoMigrationPass> migratePhotoBatch(MigrateMarkerPhotos migrate, MarkerPhotoMigration& progress,
                                                  std::vector<std::string> sids);

// The retry map (sid to launches tried) of the preference; empty when
// missing, not JSON or not an object; entries that are no integer skipped.
std::map<std::string, int> readPhotoMigrationRetries();

// The migration that moves photos embedded in marker data into the pictures
// folder and marks markers with local photos for upload: the first pass over
// every marker that needs it, then on later launches the retries of the
// failed ones (at most five launches each). Never fails; failures are in the
// result and the first is reported to the sync error report
// ("markerPhotoMigration"). `migrate` and `listSids` default to the store's.
QCoro::Task<PhotoMigrationResult> runMarkerPhotoMigration(
    UserDataSyncService& service, MigrateMarkerPhotos migrate = {},
    std::function<QCoro::Task<std::vector<std::string>>()> listSids = {});

}  // namespace orvane::user_data
