#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/terrain/camera_elevation_match.h"
#include "platform/core/completer.h"
#include "platform/core/listener_handle.h"
#include "user_data/store/core/user_data_kind.h"

namespace SQLite {
class Database;
}  // namespace SQLite

namespace orvane::user_data {

class UserDataChangeNotifier;
using common::CameraElevationMatch;

// The camera elevation store: ground elevations the user saved for spots
// ("saved for this spot"), each with a radius and optionally the camera
// height and surface height, in a small SQLite database of their own (table
// camera_elevations). Each row travels as a user-data item of kind
// cameraElevation with the same sid, so the spots follow the account.

// One row as read for syncing.
struct CameraElevationRecord {
  std::string sid{};
  double lat = 0;        // degrees
  double lng = 0;        // degrees
  double elevation = 0;  // ground elevation, metres above sea level
  double radius = 0;     // metres around the spot within which it applies
  std::optional<double> height{};         // camera height saved with it, metres
  std::optional<double> surfaceHeight{};  // surface height saved with it, metres
  std::int64_t updatedAt = 0;             // ms since the epoch

  friend bool operator==(const CameraElevationRecord&, const CameraElevationRecord&) = default;
};

// The sync payload of a row: the JSON object "lat", "lng", "elevation",
// "radius", then "height" and "surfaceHeight" when present, then "updatedAt".
std::string cameraElevationPayload(const CameraElevationRecord& record);

// The opened store, one for the application, used on the UI loop only.
class CameraElevationStore {
 public:
  explicit CameraElevationStore(std::unique_ptr<SQLite::Database> connection);
  ~CameraElevationStore();
  CameraElevationStore(const CameraElevationStore&) = delete;
  CameraElevationStore& operator=(const CameraElevationStore&) = delete;

  SQLite::Database& connection() const { return *connection_; }

  // By sid: the payload text last applied from or pushed to the user data.
  std::map<std::string, std::string> appliedPayloads;
  // The rows must be brought in step with the user data before their next
  // use: true at opening, after a change of kind cameraElevation, after a
  // user switch and after a failed sync run.
  bool dirty = true;
  // The signed-in user seen at the last sync check.
  std::optional<std::string> syncedUserId;
  // Those waiting for the sync run in flight; none while no run is in flight.
  std::optional<std::vector<platform::Completer<void>>> syncRunWaiters;

  // A user-data change of the given kinds happened: dirty when it covers cameraElevation.
  void markCameraElevationsDirty(const std::set<OrvaneUserDataKind>& kinds);
  // Hears every change notice of `changes` until the store goes or follows another notifier.
  void followUserDataChanges(UserDataChangeNotifier& changes);

 private:
  std::unique_ptr<SQLite::Database> connection_;
  platform::ListenerHandle changesListener_;
};

// Where the store lives: user_data/camera/home_map_camera.db in the
// application's support folder.
std::filesystem::path cameraElevationDatabasePath();

// Creates the table and its position index, adds the columns of later
// editions (sid, height, surfaceHeight; a column that exists is left alone),
// gives every row without a sid (or with an empty one) a new 12-character
// one, and then creates the unique sid index. Throws SQLite::Exception on a
// failure other than an existing column, and (SQLITE_CONSTRAINT) when a row
// without a sid has no whole-number id or shares its id with another row.
void migrateCameraElevationTable(SQLite::Database& connection);

// Opens the store at `path` (its folder created private when missing, its
// files 0600) in write-ahead mode with its table ready. None, with a log line naming the file and the
// failure, when any step fails.
std::shared_ptr<CameraElevationStore> openCameraElevationStoreAt(const std::filesystem::path& path);

// Opens the application's store at cameraElevationDatabasePath() (the file
// work off the UI loop) and lets it follow the user-data sync's change
// notices; none when it cannot be opened.
QCoro::Task<std::shared_ptr<CameraElevationStore>> createCameraElevationStore();

// The application's store: the first call opens it and every call meanwhile
// shares that opening; a failed opening stays none for the process.
QCoro::Task<std::shared_ptr<CameraElevationStore>> openCameraElevationStore();
// The application's store once it is open, else none.
std::shared_ptr<CameraElevationStore> cameraElevationStore();
// Forgets the application's store (not while it is being opened), so that
// the next opening reads the support folder again (tests, whose folders
// change from test to test).
void closeCameraElevationStoreForTesting();

// The rows within 0.001 degrees of the point, the 80 most recently updated,
// whose haversine distance to the point is at most their radius. Throws
// SQLite::Exception on a database error.
std::vector<CameraElevationMatch> listCameraElevationsNear(CameraElevationStore& store,
                                                           const common::GeoPoint& point);
// The nearest of those (of equal distances the more recently updated); none
// also on a database error.
std::optional<CameraElevationMatch> findCameraElevation(CameraElevationStore& store,
                                                               const common::GeoPoint& point);
// Saves a spot at exactly the point: the row with these coordinates (and a
// sid) is updated, else a row with a new 24-character sid is inserted;
// updatedAt is now.
// The row's sid, or none on a database error.
std::optional<std::string> upsertCameraElevation(CameraElevationStore& store, const common::GeoPoint& point,
                                                 double elevation, double radius, std::optional<double> height,
                                                 std::optional<double> surfaceHeight);
// Deletes the spots whose radius covers the point (within the lookup box)
// and gives their sids, trimmed; an empty list (and no DELETE) when none
// covers it or on a database error.
std::vector<std::string> pruneCameraElevationsAt(CameraElevationStore& store, const common::GeoPoint& point);

}  // namespace orvane::user_data
