/*
 * Opens SQLite files of camera elevation spots and checks the table, the spot lookups and the link
 * to the sync service. Most tests open a scratch file of their own with
 * openCameraElevationStoreAt, which creates or upgrades the table and gives no store on failure,
 * then save, find, list or prune spots on that connection. Rows come from upsertCameraElevation,
 * or from plain SQL where a test needs its own times or an older table. The sid ties a row to its
 * synced item, so several tests check that it is unique and survives saving and reopening. The
 * dirty flag asks for a reconcile, and the tests clear it before watching what sets it.
 */
#include "user_data/camera_elevation/camera_elevation_store.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/format/value_readers.h"
#include "platform/core/app_directories.h"
#include "platform/core/microtask_queue.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

// Column 1 of each table_info row is the name. The rows come in the table's own column order, so
// callers can also check where an added column went.
std::vector<std::string> columnsOf(SQLite::Database& db) {
  std::vector<std::string> names;
  SQLite::Statement info(db, "PRAGMA table_info(camera_elevations);");
  while (info.executeStep()) names.push_back(info.getColumn(1).getString());
  return names;
}

// The order by id makes the positions match the order of insertion, so lists read before and after
// a reopening can be compared directly.
std::vector<std::string> sidsOf(SQLite::Database& db) {
  std::vector<std::string> sids;
  SQLite::Statement query(db, "SELECT sid FROM camera_elevations ORDER BY id;");
  while (query.executeStep()) sids.push_back(query.getColumn(0).getString());
  return sids;
}

// Migrated rows get 12 characters, saved rows 24.
bool isSid(const std::string& sid, std::size_t length = 12) {
  if (sid.size() != length) return false;
  for (char c : sid) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Builds a path and creates nothing. Tests that write a file themselves must first create its
// folder, and the same name leads to the same file again.
std::filesystem::path scratchFile(const char* name) {
  return platform::temporaryDirectory() / name;
}

TEST(CameraElevationStore, ANewFileGetsTheCurrentTable) {
  // The folder "new" is not made here; opening has to create it along with the file.
  const auto store = openCameraElevationStoreAt(scratchFile("new") / "camera.db");
  ASSERT_TRUE(store);
  EXPECT_EQ(columnsOf(store->connection()), (std::vector<std::string>{"id", "lat", "lng", "elevation", "radius",
                                                                       "height", "updatedAt", "sid", "surfaceHeight"}));
  EXPECT_EQ(store->connection().execAndGet("PRAGMA journal_mode;").getString(), "wal");
  EXPECT_TRUE(store->connection().execAndGet(
                                     "SELECT count(*) FROM sqlite_master WHERE name IN "
                                     "('camera_elevations_lat_lng', 'camera_elevations_sid')")
                  .getInt() == 2);
  // A fresh store asks for a reconcile from the start and remembers no applied payloads.
  EXPECT_TRUE(store->dirty);
  EXPECT_TRUE(store->appliedPayloads.empty());
}

TEST(CameraElevationStore, AnOldFileGainsItsColumnsAndSids) {
  const std::filesystem::path file = scratchFile("old") / "camera.db";
  std::filesystem::create_directories(file.parent_path());
  {
    // The block closes this connection before the store opens the same file.
    SQLite::Database old(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    old.exec(
        "CREATE TABLE camera_elevations (id INTEGER PRIMARY KEY AUTOINCREMENT, lat REAL NOT NULL, lng REAL NOT NULL, "
        "elevation REAL NOT NULL, radius REAL NOT NULL, updatedAt INTEGER NOT NULL);");
    // The rows share one place and differ only in id and time, so neither the coordinates nor the
    // elevation could serve to tell their sids apart.
    for (int i = 0; i < 40; ++i) {
      old.exec("INSERT INTO camera_elevations (lat, lng, elevation, radius, updatedAt) VALUES (46.5, 7.9, 1200, 30, " +
               std::to_string(1000 + i) + ");");
    }
  }
  const auto store = openCameraElevationStoreAt(file);
  ASSERT_TRUE(store);
  const std::vector<std::string> columns = columnsOf(store->connection());
  // Six old columns plus height, sid and surfaceHeight make nine. SQLite appends added columns, so
  // the last one added stands at the end.
  EXPECT_EQ(columns.size(), 9u);
  EXPECT_EQ(columns.back(), "surfaceHeight");
  const std::vector<std::string> sids = sidsOf(store->connection());
  ASSERT_EQ(sids.size(), 40u);
  for (const std::string& sid : sids) EXPECT_TRUE(isSid(sid)) << sid;
  // A set drops duplicates, so equal sizes mean that all 40 sids differ.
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
    const auto store = openCameraElevationStoreAt(file);
    ASSERT_TRUE(store);
    // One row has a sid of the saved length, 24, which must stay, and the other an empty one,
    // which the next opening must fill with 12 characters.
    store->connection().exec(
        "INSERT INTO camera_elevations (lat, lng, elevation, radius, updatedAt, sid) VALUES "
        "(46.5, 7.9, 1200, 30, 1, 'abcdefghijklmnopqrstuvwx'), (46.6, 7.9, 1250, 30, 2, '');");
  }
  {
    const auto store = openCameraElevationStoreAt(file);
    ASSERT_TRUE(store);
    before = sidsOf(store->connection());
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0], "abcdefghijklmnopqrstuvwx");
    EXPECT_TRUE(isSid(before[1]));
    EXPECT_EQ(columnsOf(store->connection()).size(), 9u);
  }
  // The third opening must find the filled sid and keep it. A new one at each opening would cut
  // the row off from the item synced under the former sid.
  const auto store = openCameraElevationStoreAt(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(sidsOf(store->connection()), before);
}

TEST(CameraElevationStore, AFileThatIsNoDatabaseGivesNone) {
  const std::filesystem::path file = scratchFile("broken") / "camera.db";
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // store tries the file.
  std::ofstream(file) << "this is not a database, just words that are long enough to fill a header page";
  EXPECT_FALSE(openCameraElevationStoreAt(file));
  // A folder standing where the file should be.
  const std::filesystem::path folder = scratchFile("folder") / "camera.db";
  // This makes camera.db itself a folder, so SQLite cannot open it as a file.
  std::filesystem::create_directories(folder);
  EXPECT_FALSE(openCameraElevationStoreAt(folder));
}

TEST(CameraElevationStore, AFileWhoseRowsLackAnIdOfTheirOwnIsRefusedUnchanged) {
  // A row without a sid needs a whole-number id that no other such row shares. Thus (5, NULL) and
  // (5, '') are refused, since both lack a sid, while (5, NULL) beside (5, 'kept00000001') opens:
  // just one of the two still needs a sid.
  const struct {
    const char* name;
    const char* idType;
    const char* rows;  // id, sid
    const char* logged;  // none: the file opens
  } cases[] = {
      {"null_id", "INTEGER", "(NULL, NULL), (2, NULL)", "a row without a sid has no id"},
      {"text_id", "TEXT", "('abc', NULL)", "has the id \"abc\", not a whole number"},
      {"shared_id", "INTEGER", "(5, NULL), (5, '')", "rows without a sid share the id 5"},
      {"distinct_ids", "INTEGER", "(5, NULL), (6, '')", nullptr},
      {"id_shared_with_a_synced_row", "INTEGER", "(5, NULL), (5, 'kept00000001')", nullptr},
  };
  for (const auto& c : cases) {
    const std::filesystem::path file = scratchFile(c.name) / "camera.db";
    std::filesystem::create_directories(file.parent_path());
    {
      SQLite::Database other(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      // The id is a plain column, not a primary key, which is what lets the rows hold NULL, text
      // or the same number twice.
      other.exec(std::string("CREATE TABLE camera_elevations (id ") + c.idType +
                 ", lat REAL NOT NULL, lng REAL NOT NULL, elevation REAL NOT NULL, radius REAL NOT NULL, "
                 "updatedAt INTEGER NOT NULL, sid TEXT);");
      // SQLite names the columns of a bare VALUES list column1 and column2. Each case gives only
      // the id and sid; the remaining columns are the same for every row.
      other.exec(std::string("INSERT INTO camera_elevations (id, sid, lat, lng, elevation, radius, updatedAt) "
                             "SELECT column1, column2, 46.5, 7.9, 1200, 30, 1 FROM (VALUES ") +
                 c.rows + ");");
    }
    testing::LogCapture log;
    const auto store = openCameraElevationStoreAt(file);
    if (!c.logged) {
      ASSERT_TRUE(store) << c.name;
      std::vector<std::string> sids = sidsOf(store->connection());
      ASSERT_EQ(sids.size(), 2u) << c.name;
      EXPECT_NE(sids[0], sids[1]) << c.name;
      for (const std::string& sid : sids) EXPECT_TRUE(isSid(sid)) << c.name << ": " << sid;
      // The expected count is 1 for the case whose rows contain this sid and 0 for the other.
      EXPECT_EQ(std::count(sids.begin(), sids.end(), "kept00000001"),
                std::string_view(c.rows).find("kept00000001") != std::string_view::npos ? 1 : 0)
          << c.name << ": a synced row keeps its sid";
      continue;
    }
    EXPECT_FALSE(store) << c.name;
    EXPECT_TRUE(log.contains("cannot open " + file.string() + ": ")) << c.name;
    EXPECT_TRUE(log.contains(c.logged)) << c.name;
    // A second, read-only connection shows what the refused opening left on disk without changing
    // anything itself.
    SQLite::Database after(file.string(), SQLite::OPEN_READONLY);
    // No row of the refused cases starts with a sid, so the number of rows without one must still
    // equal the number of all rows.
    EXPECT_EQ(after.execAndGet("SELECT count(*) FROM camera_elevations WHERE sid IS NULL OR sid = '';").getInt(),
              after.execAndGet("SELECT count(*) FROM camera_elevations;").getInt())
        << c.name << ": no row got a sid";
    // The table was made with seven columns; nine would mean that height and surfaceHeight had
    // been added before the refusal.
    EXPECT_EQ(columnsOf(after).size(), 7u) << c.name << ": no column was added";
  }
}

TEST(CameraElevationStore, TheApplicationStoreLivesInTheSupportFolder) {
  EXPECT_EQ(cameraElevationDatabasePath(),
            platform::supportDirectory() / "user_data" / "camera" / "home_map_camera.db");
  // Callers that arrive while it opens share the one opening.
  auto first = openCameraElevationStore();
  // Both calls are made before either result is awaited. Equal pointers then show that the second
  // call joined the first opening instead of making another store.
  auto second = openCameraElevationStore();
  const auto store = testing::runTask(std::move(first));
  ASSERT_TRUE(store);
  EXPECT_EQ(testing::runTask(std::move(second)), store);
  EXPECT_TRUE(std::filesystem::exists(cameraElevationDatabasePath()));
  EXPECT_EQ(cameraElevationStore(), store);
  // Each later opening gets it too, and the application keeps it.
  EXPECT_EQ(testing::runTask(openCameraElevationStore()), store);
  // Asked once more because a store handed over by moving it out would satisfy one later call and
  // leave nothing for the next.
  EXPECT_EQ(testing::runTask(openCameraElevationStore()), store);
  EXPECT_EQ(cameraElevationStore(), store);
}

TEST(CameraElevationStore, ChangesOfCameraElevationItemsAskForAReconcile) {
  const auto store = openCameraElevationStoreAt(scratchFile("notes") / "camera.db");
  ASSERT_TRUE(store);
  // A newly opened store is already dirty, so without this line the first check would fail and the
  // last one would prove nothing.
  store->dirty = false;
  store->markCameraElevationsDirty({OrvaneUserDataKind::marker, OrvaneUserDataKind::plan});
  EXPECT_FALSE(store->dirty);
  store->markCameraElevationsDirty({OrvaneUserDataKind::cameraElevation});
  EXPECT_TRUE(store->dirty);
}

// The application's cache hears the sync service: a write of a mirroring item
// (as a download brings) asks for a reconcile, a marker write does not.
TEST(CameraElevationStore, TheApplicationStoreFollowsTheSyncServicesChanges) {
  const auto store = testing::runTask(createCameraElevationStore());
  ASSERT_TRUE(store);
  UserDataSyncService& sync = userDataSyncService();
  store->dirty = false;
  testing::runTask(sync.saveUserDataItem(R"({"title":"ridge"})", OrvaneUserDataKind::marker, "m1"));
  // Changes reach the store through the microtask queue. Without draining it, the check below
  // could pass while a notification was still waiting.
  platform::drainMicrotasks();
  EXPECT_FALSE(store->dirty);
  testing::runTask(sync.saveUserDataItem(R"({"lat":46.5,"lng":7.9,"elevation":1200,"radius":30,"updatedAt":1})",
                                         OrvaneUserDataKind::cameraElevation, "abcdefghijklmnopqrstuvwx"));
  platform::drainMicrotasks();
  EXPECT_TRUE(store->dirty);
}

TEST(CameraElevationStore, MirrorItemJson) {
  CameraElevationRecord record{.lat = 46.5, .lng = 7.9, .elevation = 1200.5, .radius = 30, .updatedAt = 1700000000000};
  // An unset height or surfaceHeight is left out of the payload, not written as null. This
  // comparison ignores key order; the one below compares the text.
  EXPECT_EQ(nlohmann::json::parse(cameraElevationPayload(record)),
            (nlohmann::json{{"lat", 46.5}, {"lng", 7.9}, {"elevation", 1200.5}, {"radius", 30.0},
                            {"updatedAt", 1700000000000}}));
  record.height = 1.6;
  record.surfaceHeight = 12;
  // The text fixes the key order and the number forms: lengths are written as decimals even when
  // whole, 30.0 and 12.0, while updatedAt stays an integer.
  EXPECT_EQ(cameraElevationPayload(record),
            R"({"lat":46.5,"lng":7.9,"elevation":1200.5,"radius":30.0,"height":1.6,"surfaceHeight":12.0,)"
            R"("updatedAt":1700000000000})");
}

// Rows written straight into the table: (lat, lng, elevation, radius, updatedAt).
void insertRow(CameraElevationStore& store, double lat, double lng, double elevation, double radius,
               std::int64_t updatedAt) {
  // Plain SQL lets a test choose updatedAt, which upsertCameraElevation does not take as an
  // argument.
  SQLite::Statement insert(store.connection(),
                           "INSERT INTO camera_elevations (lat, lng, elevation, radius, updatedAt, sid) "
                           "VALUES (?, ?, ?, ?, ?, ?);");
  insert.bind(1, lat);
  insert.bind(2, lng);
  insert.bind(3, elevation);
  insert.bind(4, radius);
  insert.bind(5, updatedAt);
  // Each row needs its own sid, or the unique index would refuse the second insert.
  insert.bind(6, common::randomShortId(12));
  insert.exec();
}

TEST(CameraElevationStore, LookupsSeeTheBoxTheRadiusAndTheNewestRows) {
  const auto store = openCameraElevationStoreAt(scratchFile("lookups") / "camera.db");
  ASSERT_TRUE(store);
  const common::GeoPoint at{46.5, 7.9};
  // A wide spot 0.0015 degrees north covers the point but lies outside the box.
  insertRow(*store, 46.5015, 7.9, 900, 500, 10);
  EXPECT_FALSE(findCameraElevation(*store, at));
  // From here the same spot is 0.0003 degrees away, inside the box, and its 500 m radius covers
  // the roughly 33 m.
  EXPECT_TRUE(findCameraElevation(*store, {46.5012, 7.9}));
  // Two spots at the same distance: the newer wins.
  insertRow(*store, 46.50001, 7.9, 1000, 5, 20);
  insertRow(*store, 46.49999, 7.9, 1001, 5, 30);
  // Both spots lie 0.00001 degrees off, about 1.1 m and within their 5 m radius, so the times 20
  // and 30 decide.
  EXPECT_EQ(findCameraElevation(*store, at)->elevation, 1001);
  // The wide spot is missing from the list too: three rows are stored, two lie in the box.
  EXPECT_EQ(listCameraElevationsNear(*store, at).size(), 2u);
}

TEST(CameraElevationStore, TheNearestCoveringSpotWins) {
  // Spots 3 m and 8 m north of the point (about 0.000027 and 0.000072 degrees).
  struct Case {
    double nearRadius, farRadius, expected;
  };
  // With radii 10 and 10 both spots cover the point and the one at 3 m wins, although the other is
  // newer. With 2 and 10 the near one falls short, so the one at 8 m is found. With 2 and 5
  // neither reaches, and -1 stands for no result.
  for (const Case& c : {Case{10, 10, 3}, Case{2, 10, 8}, Case{2, 5, -1}}) {
    const auto store = openCameraElevationStoreAt(scratchFile("nearest") / "camera.db");
    ASSERT_TRUE(store);
    // All cases open the same file, so the rows of the case before must go first.
    store->connection().exec("DELETE FROM camera_elevations;");
    const common::GeoPoint at{46.5, 7.9};
    // One degree of latitude is about 111195 m. The elevation is set to the distance in metres, so
    // one expected number checks both fields.
    insertRow(*store, 46.5 + 3 / 111195.0, 7.9, 3, c.nearRadius, 10);
    insertRow(*store, 46.5 + 8 / 111195.0, 7.9, 8, c.farRadius, 20);
    const auto found = findCameraElevation(*store, at);
    if (c.expected < 0) {
      EXPECT_FALSE(found) << c.nearRadius << " " << c.farRadius;
    } else {
      ASSERT_TRUE(found) << c.nearRadius << " " << c.farRadius;
      EXPECT_EQ(found->elevation, c.expected);
      EXPECT_NEAR(found->distance, c.expected, 0.05);
    }
  }
}

TEST(CameraElevationStore, TheBoxIsInDegreesWhateverTheLatitude) {
  // At 60 degrees 0.001 degrees of longitude is about 56 m: a spot 150 m
  // east is never found, however wide its radius.
  const auto store = openCameraElevationStoreAt(scratchFile("box60") / "camera.db");
  ASSERT_TRUE(store);
  const common::GeoPoint at{60, 10};
  // The factor 0.5 is the cosine of 60 degrees: 150 m east comes to about 0.0027 degrees of
  // longitude. The radius of 10 km would cover the point, so the box alone keeps the spot out, for
  // pruning as well.
  insertRow(*store, 60, 10 + 150 / (111195.0 * 0.5), 500, 10000, 10);
  EXPECT_FALSE(findCameraElevation(*store, at));
  EXPECT_TRUE(pruneCameraElevationsAt(*store, at).empty());
}

TEST(CameraElevationStore, OnlyTheEightyNewestRowsOfTheBoxCount) {
  const auto store = openCameraElevationStoreAt(scratchFile("eighty") / "camera.db");
  ASSERT_TRUE(store);
  const common::GeoPoint at{46.5, 7.9};
  insertRow(*store, 46.5, 7.9, 700, 10, 1);  // the oldest, and the nearest
  // These spots lie about 11 m away with a radius of 50 m, so each covers the point. With times
  // 100 to 179 they fill the limit of 80 and push out the row of time 1. The limit therefore
  // applies before distances are compared, or 700 would win.
  for (int i = 0; i < 80; ++i) insertRow(*store, 46.5001, 7.9, 800 + i, 50, 100 + i);
  const auto nearest = findCameraElevation(*store, at);
  ASSERT_TRUE(nearest);
  EXPECT_NE(nearest->elevation, 700);
  EXPECT_EQ(listCameraElevationsNear(*store, at).size(), 80u);
}

TEST(CameraElevationStore, SavingAtTheSameCoordinatesKeepsTheSid) {
  const auto store = openCameraElevationStoreAt(scratchFile("saving") / "camera.db");
  ASSERT_TRUE(store);
  const auto first = upsertCameraElevation(*store, {46.5, 7.9}, 800, 5, 1.5, std::nullopt);
  const auto again = upsertCameraElevation(*store, {46.5, 7.9}, 810, 10, std::nullopt, 3);
  // The coordinates are compared exactly: a difference of a trillionth of a degree makes a new row
  // with a new sid.
  const auto other = upsertCameraElevation(*store, {46.5, 7.900000000001}, 820, 5, std::nullopt, std::nullopt);
  ASSERT_TRUE(first && again && other);
  EXPECT_EQ(*first, *again);
  EXPECT_NE(*first, *other);
  EXPECT_TRUE(isSid(*other, 24));
  const auto found = findCameraElevation(*store, {46.5, 7.9});
  EXPECT_EQ(found->elevation, 810);
  // Saving again replaces the whole record: the height of 1.5 is cleared because the second call
  // passed none.
  EXPECT_EQ(found->height, std::nullopt);
  EXPECT_EQ(found->surfaceHeight, 3);
}

TEST(CameraElevationStore, DeletingRemovesOnlyTheSpotsCoveringThePoint) {
  const auto store = openCameraElevationStoreAt(scratchFile("deleting") / "camera.db");
  ASSERT_TRUE(store);
  const auto covering = upsertCameraElevation(*store, {46.5, 7.9}, 800, 5, std::nullopt, std::nullopt);
  const auto beside = upsertCameraElevation(*store, {46.5003, 7.9}, 800, 5, std::nullopt, std::nullopt);
  // The point is about 1.1 m from the first spot and 32 m from the second. Both have a radius of 5
  // m, so the first alone is removed and its sid returned.
  EXPECT_EQ(pruneCameraElevationsAt(*store, {46.50001, 7.9}), std::vector<std::string>{*covering});
  EXPECT_TRUE(pruneCameraElevationsAt(*store, {46.50001, 7.9}).empty());
  EXPECT_TRUE(findCameraElevation(*store, {46.5003, 7.9}));
  EXPECT_TRUE(beside);
}

TEST(CameraElevationStore, PrunedSidsComeBackTrimmed) {
  const auto store = openCameraElevationStoreAt(scratchFile("trimmed") / "camera.db");
  ASSERT_TRUE(store);
  const auto saved = upsertCameraElevation(*store, {46.5, 7.9}, 800, 5, std::nullopt, std::nullopt);
  ASSERT_TRUE(saved);
  // The blanks are put in with plain SQL. The sid given back must be the bare one, as it has to
  // match the sid that upsertCameraElevation returned.
  SQLite::Statement pad(store->connection(), "UPDATE camera_elevations SET sid = ? WHERE sid = ?;");
  // bind copies the text, so the temporary string may end before exec runs.
  pad.bind(1, "  " + *saved + " ");
  pad.bind(2, *saved);
  pad.exec();
  EXPECT_EQ(pruneCameraElevationsAt(*store, {46.5, 7.9}), std::vector<std::string>{*saved});
}

}  // namespace
}  // namespace orvane::user_data
