#include "user_data/camera_elevation/camera_elevation_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <exception>
#include <string_view>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/format/value_readers.h"
#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/sync/user_data_change_notifier.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

std::shared_ptr<CameraElevationStore>& applicationStore() {
  static std::shared_ptr<CameraElevationStore> store;
  return store;
}

}  // namespace

std::string cameraElevationItemJson(const CameraElevationRecord& record) {
  nlohmann::ordered_json item{{"lat", record.lat},
                              {"lng", record.lng},
                              {"elevation", record.elevation},
                              {"radius", record.radius},
                              {"updatedAt", record.updatedAt}};
  if (record.height) item["height"] = *record.height;
  if (record.surfaceHeight) item["surfaceHeight"] = *record.surfaceHeight;
  return item.dump();
}

CameraElevationStore::CameraElevationStore(std::unique_ptr<SQLite::Database> connection)
    : connection_(std::move(connection)) {}

CameraElevationStore::~CameraElevationStore() = default;

void CameraElevationStore::noteUserDataChange(const std::set<OrvaneUserDataKind>& kinds) {
  if (kinds.contains(OrvaneUserDataKind::cameraElevation)) needsReconcile = true;
}

void CameraElevationStore::followUserDataChanges(UserDataChangeNotifier& changes) {
  changesListener_ = changes.addListener([this, &changes] { noteUserDataChange(changes.changedKinds()); });
}

std::filesystem::path cameraElevationDatabasePath() {
  return platform::supportDirectory() / "user_data" / "camera" / "home_map_camera.db";
}

void ensureCameraElevationSchema(SQLite::Database& connection) {
  connection.exec(
      "CREATE TABLE IF NOT EXISTS camera_elevations (id INTEGER PRIMARY KEY AUTOINCREMENT, lat REAL NOT NULL, "
      "lng REAL NOT NULL, elevation REAL NOT NULL, radius REAL NOT NULL, height REAL, updatedAt INTEGER NOT NULL, "
      "sid TEXT);");
  connection.exec("CREATE INDEX IF NOT EXISTS camera_elevations_lat_lng ON camera_elevations (lat, lng);");
  // Files of older editions lack some of these; on a current file each fails
  // because the column exists, which is what it should find.
  for (const char* column : {"ALTER TABLE camera_elevations ADD COLUMN sid TEXT;",
                             "ALTER TABLE camera_elevations ADD COLUMN height REAL;",
                             "ALTER TABLE camera_elevations ADD COLUMN surfaceHeight REAL;"}) {
    try {
      connection.exec(column);
    } catch (const SQLite::Exception& error) {
      const std::string_view message = error.what();
      if (message.find("duplicate column") == std::string_view::npos) {
        platform::logLine(std::string("[camera elevations] column not added: ") + error.what());
      }
    }
  }
  std::vector<std::int64_t> withoutSid;
  SQLite::Statement missing(connection, "SELECT id FROM camera_elevations WHERE sid IS NULL OR sid = '';");
  while (missing.executeStep()) withoutSid.push_back(missing.getColumn(0).getInt64());
  if (!withoutSid.empty()) {
    SQLite::Statement assign(connection, "UPDATE camera_elevations SET sid = ? WHERE id = ?;");
    for (const std::int64_t id : withoutSid) {
      assign.bind(1, common::randomShortId());
      assign.bind(2, id);
      assign.exec();
      assign.reset();
    }
  }
  connection.exec("CREATE UNIQUE INDEX IF NOT EXISTS camera_elevations_sid ON camera_elevations (sid);");
}

std::shared_ptr<CameraElevationStore> openCameraElevationDatabaseAt(const std::filesystem::path& path) {
  try {
    std::filesystem::create_directories(path.parent_path());
    auto connection =
        std::make_unique<SQLite::Database>(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // The file may come from elsewhere (a backup, another edition): its
    // views and triggers must not run functions with side effects.
    connection->exec("PRAGMA trusted_schema=OFF;");
    connection->exec("PRAGMA journal_mode=WAL;");
    ensureCameraElevationSchema(*connection);
    return std::make_shared<CameraElevationStore>(std::move(connection));
  } catch (const std::exception& error) {
    platform::logLine("[camera elevations] cannot open " + path.string() + ": " + error.what());
    return nullptr;
  }
}

QCoro::Task<std::shared_ptr<CameraElevationStore>> openCameraElevationDatabase() {
  const std::filesystem::path path = cameraElevationDatabasePath();
  auto opening = platform::runInBackground([path] { return openCameraElevationDatabaseAt(path); });
  std::shared_ptr<CameraElevationStore> store = co_await std::move(opening);
  if (!store) co_return std::shared_ptr<CameraElevationStore>{};
  // Items of kind cameraElevation that a sync brings in must be reconciled
  // with the rows before the camera pin next reads them.
  store->followUserDataChanges(userDataSyncService().changes());
  applicationStore() = store;
  co_return store;
}

std::shared_ptr<CameraElevationStore> cameraElevationStore() { return applicationStore(); }

}  // namespace orvane::user_data
