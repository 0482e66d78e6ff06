#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"
#include "user_data/store/core/user_data_kind.h"

namespace SQLite {
class Database;
}  // namespace SQLite

namespace orvane::user_data {

class UserDataChangeNotifier;

// The camera elevation cache: ground elevations the user set under the camera
// pin, remembered per place in a small SQLite database of their own
// (table camera_elevations), so the camera pin can reapply them when it comes
// near again. Each row is mirrored by a user-data item of kind
// cameraElevation with the same sid, so the corrections travel with the
// account; the queries and the mirroring belong to the camera pin features.

// One correction: a row of camera_elevations.
struct CameraElevationRecord {
  std::int64_t id = 0;
  double lat = 0;        // degrees
  double lng = 0;        // degrees
  double elevation = 0;  // ground elevation set by the user, metres
  double radius = 0;     // metres around the place within which it applies
  std::optional<double> height{};         // the camera pin's height stored with it, metres
  std::int64_t updatedAt = 0;             // ms since the epoch
  std::string sid{};                      // 24 of a-z and 0-9; the mirroring item's sid
  std::optional<double> surfaceHeight{};  // the camera pin's surface height, metres

  friend bool operator==(const CameraElevationRecord&, const CameraElevationRecord&) = default;
};

// The JSON text of the user-data item mirroring `record`: "lat", "lng",
// "elevation", "radius", "updatedAt", and "height" and "surfaceHeight" when present.
std::string cameraElevationItemJson(const CameraElevationRecord& record);

// The opened cache, one for the application, used on the UI loop only.
class CameraElevationStore {
 public:
  explicit CameraElevationStore(std::unique_ptr<SQLite::Database> connection);
  ~CameraElevationStore();
  CameraElevationStore(const CameraElevationStore&) = delete;
  CameraElevationStore& operator=(const CameraElevationStore&) = delete;

  SQLite::Database& connection() const { return *connection_; }

  // By sid: the JSON text last written to or read from the row's mirroring item.
  std::map<std::string, std::string> mirroredDataBySid;
  // The rows must be reconciled with the items before their next use: true
  // at opening and after user-data changes of kind cameraElevation.
  bool needsReconcile = true;

  // A user-data change of the given kinds happened (from the sync service's
  // change notices): sets needsReconcile when it covers cameraElevation.
  void noteUserDataChange(const std::set<OrvaneUserDataKind>& kinds);
  // Hears every change notice of `changes` (noteUserDataChange with its
  // changed kinds) until the store goes or follows another notifier.
  void followUserDataChanges(UserDataChangeNotifier& changes);

 private:
  std::unique_ptr<SQLite::Database> connection_;
  platform::ListenerHandle changesListener_;
};

// Where the cache lives: user_data/camera/home_map_camera.db in the
// application's support folder.
std::filesystem::path cameraElevationDatabasePath();

// Creates the table and its position index, adds the columns of later
// editions (sid, height, surfaceHeight; a column that exists is left alone),
// gives every row without a sid (or with an empty one) a new one, and then
// creates the unique sid index. Throws SQLite::Exception on a failure other
// than an existing column.
void ensureCameraElevationSchema(SQLite::Database& connection);

// Opens the cache at `path` (its folder created when missing) in
// write-ahead mode with its schema ready. None, with a log line naming the
// file and the failure, when any step fails: the camera pin then works
// without the cache.
std::shared_ptr<CameraElevationStore> openCameraElevationDatabaseAt(const std::filesystem::path& path);

// Opens the application's cache at cameraElevationDatabasePath() (the file
// work off the UI loop), lets it follow the user-data sync's change notices
// and keeps it as the application's one store; none when it cannot be opened.
QCoro::Task<std::shared_ptr<CameraElevationStore>> openCameraElevationDatabase();

// The application's store once openCameraElevationDatabase gave one.
std::shared_ptr<CameraElevationStore> cameraElevationStore();

}  // namespace orvane::user_data
