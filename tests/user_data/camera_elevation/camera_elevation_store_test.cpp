#include "user_data/camera_elevation/camera_elevation_store.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/app_directories.h"
#include "platform/core/microtask_queue.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

std::vector<std::string> columnsOf(SQLite::Database& db) {
  std::vector<std::string> names;
  SQLite::Statement info(db, "PRAGMA table_info(camera_elevations);");
  while (info.executeStep()) names.push_back(info.getColumn(1).getString());
  return names;
}

std::vector<std::string> sidsOf(SQLite::Database& db) {
  std::vector<std::string> sids;
  SQLite::Statement query(db, "SELECT sid FROM camera_elevations ORDER BY id;");
  while (query.executeStep()) sids.push_back(query.getColumn(0).getString());
  return sids;
}

bool isSid(const std::string& sid) {
  if (sid.size() != 24) return false;
  for (char c : sid) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

std::filesystem::path scratchFile(const char* name) {
  return platform::temporaryDirectory() / name;
}

TEST(CameraElevationStore, ANewFileGetsTheCurrentTable) {
  const auto store = openCameraElevationDatabaseAt(scratchFile("new") / "camera.db");
  ASSERT_TRUE(store);
  EXPECT_EQ(columnsOf(store->connection()), (std::vector<std::string>{"id", "lat", "lng", "elevation", "radius",
                                                                       "height", "updatedAt", "sid", "surfaceHeight"}));
  EXPECT_EQ(store->connection().execAndGet("PRAGMA journal_mode;").getString(), "wal");
  EXPECT_TRUE(store->connection().execAndGet(
                                     "SELECT count(*) FROM sqlite_master WHERE name IN "
                                     "('camera_elevations_lat_lng', 'camera_elevations_sid')")
                  .getInt() == 2);
  EXPECT_TRUE(store->needsReconcile);
  EXPECT_TRUE(store->mirroredDataBySid.empty());
}

TEST(CameraElevationStore, AnOldFileGainsItsColumnsAndSids) {
  const std::filesystem::path file = scratchFile("old") / "camera.db";
  std::filesystem::create_directories(file.parent_path());
  {
    SQLite::Database old(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    old.exec(
        "CREATE TABLE camera_elevations (id INTEGER PRIMARY KEY AUTOINCREMENT, lat REAL NOT NULL, lng REAL NOT NULL, "
        "elevation REAL NOT NULL, radius REAL NOT NULL, updatedAt INTEGER NOT NULL);");
    for (int i = 0; i < 40; ++i) {
      old.exec("INSERT INTO camera_elevations (lat, lng, elevation, radius, updatedAt) VALUES (46.5, 7.9, 1200, 30, " +
               std::to_string(1000 + i) + ");");
    }
  }
  const auto store = openCameraElevationDatabaseAt(file);
  ASSERT_TRUE(store);
  const std::vector<std::string> columns = columnsOf(store->connection());
  EXPECT_EQ(columns.size(), 9u);
  EXPECT_EQ(columns.back(), "surfaceHeight");
  const std::vector<std::string> sids = sidsOf(store->connection());
  ASSERT_EQ(sids.size(), 40u);
  for (const std::string& sid : sids) EXPECT_TRUE(isSid(sid)) << sid;
  EXPECT_EQ(std::set<std::string>(sids.begin(), sids.end()).size(), sids.size());
  // The unique index holds: a duplicate sid is refused.
  EXPECT_THROW(store->connection().exec(
                   "UPDATE camera_elevations SET sid = (SELECT sid FROM camera_elevations WHERE id = 1) WHERE id = 2;"),
               SQLite::Exception);
}

TEST(CameraElevationStore, ReopeningChangesNothingButEmptySidsAreFilled) {
  const std::filesystem::path file = scratchFile("again") / "camera.db";
  std::vector<std::string> before;
  {
    const auto store = openCameraElevationDatabaseAt(file);
    ASSERT_TRUE(store);
    store->connection().exec(
        "INSERT INTO camera_elevations (lat, lng, elevation, radius, updatedAt, sid) VALUES "
        "(46.5, 7.9, 1200, 30, 1, 'abcdefghijklmnopqrstuvwx'), (46.6, 7.9, 1250, 30, 2, '');");
  }
  {
    const auto store = openCameraElevationDatabaseAt(file);
    ASSERT_TRUE(store);
    before = sidsOf(store->connection());
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0], "abcdefghijklmnopqrstuvwx");
    EXPECT_TRUE(isSid(before[1]));
    EXPECT_EQ(columnsOf(store->connection()).size(), 9u);
  }
  const auto store = openCameraElevationDatabaseAt(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(sidsOf(store->connection()), before);
}

TEST(CameraElevationStore, AFileThatIsNoDatabaseGivesNone) {
  const std::filesystem::path file = scratchFile("broken") / "camera.db";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "this is not a database, just words that are long enough to fill a header page";
  EXPECT_FALSE(openCameraElevationDatabaseAt(file));
  // A folder standing where the file should be.
  const std::filesystem::path folder = scratchFile("folder") / "camera.db";
  std::filesystem::create_directories(folder);
  EXPECT_FALSE(openCameraElevationDatabaseAt(folder));
}

TEST(CameraElevationStore, TheApplicationStoreLivesInTheSupportFolder) {
  EXPECT_EQ(cameraElevationDatabasePath(),
            platform::supportDirectory() / "user_data" / "camera" / "home_map_camera.db");
  const auto store = testing::runTask(openCameraElevationDatabase());
  ASSERT_TRUE(store);
  EXPECT_TRUE(std::filesystem::exists(cameraElevationDatabasePath()));
  EXPECT_EQ(cameraElevationStore(), store);
}

TEST(CameraElevationStore, ChangesOfCameraElevationItemsAskForAReconcile) {
  const auto store = openCameraElevationDatabaseAt(scratchFile("notes") / "camera.db");
  ASSERT_TRUE(store);
  store->needsReconcile = false;
  store->noteUserDataChange({OrvaneUserDataKind::marker, OrvaneUserDataKind::plan});
  EXPECT_FALSE(store->needsReconcile);
  store->noteUserDataChange({OrvaneUserDataKind::cameraElevation});
  EXPECT_TRUE(store->needsReconcile);
}

// The application's cache hears the sync service: a write of a mirroring item
// (as a download brings) asks for a reconcile, a marker write does not.
TEST(CameraElevationStore, TheApplicationStoreFollowsTheSyncServicesChanges) {
  const auto store = testing::runTask(openCameraElevationDatabase());
  ASSERT_TRUE(store);
  UserDataSyncService& sync = userDataSyncService();
  store->needsReconcile = false;
  testing::runTask(sync.saveUserDataItem(R"({"title":"ridge"})", OrvaneUserDataKind::marker, "m1"));
  platform::drainMicrotasks();
  EXPECT_FALSE(store->needsReconcile);
  testing::runTask(sync.saveUserDataItem(R"({"lat":46.5,"lng":7.9,"elevation":1200,"radius":30,"updatedAt":1})",
                                         OrvaneUserDataKind::cameraElevation, "abcdefghijklmnopqrstuvwx"));
  platform::drainMicrotasks();
  EXPECT_TRUE(store->needsReconcile);
}

TEST(CameraElevationStore, MirrorItemJson) {
  CameraElevationRecord record{.lat = 46.5, .lng = 7.9, .elevation = 1200.5, .radius = 30, .updatedAt = 1700000000000};
  EXPECT_EQ(nlohmann::json::parse(cameraElevationItemJson(record)),
            (nlohmann::json{{"lat", 46.5}, {"lng", 7.9}, {"elevation", 1200.5}, {"radius", 30.0},
                            {"updatedAt", 1700000000000}}));
  record.height = 1.6;
  record.surfaceHeight = 12;
  const nlohmann::json full = nlohmann::json::parse(cameraElevationItemJson(record));
  EXPECT_EQ(full["height"], 1.6);
  EXPECT_EQ(full["surfaceHeight"], 12.0);
}

}  // namespace
}  // namespace orvane::user_data
