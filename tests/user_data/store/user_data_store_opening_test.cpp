#include <gtest/gtest.h>
#include <sys/stat.h>

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/task_runner.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/open_failure_description.h"
#include "user_data/store/store_test_files.h"
#include "user_data/store/user_data_schema.h"
#include "user_data/store/user_data_store_error.h"
#include "user_data/store/user_data_store_files.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

using namespace testing;

std::set<std::string> schemaObjects(UserDataStore& store) {
  std::set<std::string> names;
  for (const UserDataRow& row : queryUserData(store, "SELECT name FROM sqlite_master").rows) {
    names.insert(row.text("name"));
  }
  return names;
}

std::vector<std::string> columnsOf(UserDataStore& store, const std::string& table) {
  std::vector<std::string> columns;
  for (const UserDataRow& row : queryUserData(store, "PRAGMA table_info(" + table + ")").rows) {
    columns.push_back(row.text("name"));
  }
  return columns;
}

TEST(UserDataStoreOpeningTest, TheApplicationStoreLivesInTheSupportDirectory) {
  const fs::path path = userDataDatabasePath();
  EXPECT_EQ(path.filename(), "orvane_user_data.db");
  EXPECT_TRUE(path.string().starts_with(orvane::testing::testHome().string()));

  UserDataStore store = orvane::testing::runTask(openUserDataStore());
  EXPECT_EQ(store.path(), path);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_TRUE(store.changedKinds().empty());
}

TEST(UserDataStoreOpeningTest, PreparesTablesIndexesAndTheWriteAheadLog) {
  UserDataStore store = openTestStore();
  const std::set<std::string> objects = schemaObjects(store);
  for (const char* name : {"user_data_items", "user_data_sync_state", "user_data_marker_area_bands",
                           "user_data_list_filter", "user_data_list_recent_text", "user_data_live_counts",
                           "user_data_marker_bbox"}) {
    EXPECT_TRUE(objects.contains(name)) << name;
  }
  EXPECT_EQ(queryUserData(store, "PRAGMA journal_mode").rows.at(0).text("journal_mode"), "wal");
  EXPECT_EQ(columnsOf(store, "user_data_items"),
            (std::vector<std::string>{"kind", "sid", "user_object_id", "server_object_id", "server_timestamp",
                                      "base_server_timestamp", "local_updated_at", "data", "title", "tags", "lat",
                                      "lng", "icon_id", "parent_sid", "dirty", "deleted", "conflict",
                                      "created_at_ms", "updated_at_ms"}));
  EXPECT_EQ(columnsOf(store, "user_data_sync_state"),
            (std::vector<std::string>{"user_object_id", "kind", "last_server_timestamp", "last_full_sync_ms",
                                      "last_remote_revision", "last_feed_synced_at", "updated_at_ms"}));
}

// A file of the version before the remote revision and the change feed.
TEST(UserDataStoreOpeningTest, MigratesTheOlderSyncStateTable) {
  {
    SQLite::Database old(storePath().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    old.exec(
        "CREATE TABLE user_data_sync_state (user_object_id TEXT NOT NULL, kind INTEGER NOT NULL, "
        "last_server_timestamp INTEGER NOT NULL DEFAULT 0, last_full_sync_ms INTEGER NOT NULL DEFAULT 0, "
        "updated_at_ms INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(user_object_id, kind))");
    old.exec("INSERT INTO user_data_sync_state VALUES ('u1', 1, 1234, 5678, 9)");
  }
  UserDataStore store = openTestStore();
  const UserDataResultSet rows = queryUserData(store, "SELECT * FROM user_data_sync_state");
  ASSERT_EQ(rows.rows.size(), 1u);
  const UserDataRow& row = rows.rows.front();
  EXPECT_EQ(row.text("user_object_id"), "u1");
  EXPECT_EQ(row.integer("last_server_timestamp"), 1234);
  EXPECT_EQ(row.integer("last_full_sync_ms"), 5678);
  EXPECT_EQ(row.integer("updated_at_ms"), 9);
  EXPECT_EQ(row.value("last_remote_revision"), UserDataValue(std::int64_t{0}));
  EXPECT_EQ(row.value("last_feed_synced_at"), UserDataValue(std::int64_t{0}));
}

TEST(UserDataStoreOpeningTest, ReopeningAnUpToDateFileChangesNothing) {
  std::string schemaBefore;
  {
    UserDataStore store = openTestStore();
    executeUserData(store, "INSERT INTO user_data_items (kind, sid, data) VALUES (1, 'a', '{}')");
    for (const UserDataRow& row : queryUserData(store, "SELECT sql FROM sqlite_master ORDER BY name").rows) {
      schemaBefore += row.text("sql") + ";";
    }
  }
  UserDataStore store = openTestStore();
  std::string schemaAfter;
  for (const UserDataRow& row : queryUserData(store, "SELECT sql FROM sqlite_master ORDER BY name").rows) {
    schemaAfter += row.text("sql") + ";";
  }
  EXPECT_EQ(schemaAfter, schemaBefore);
  EXPECT_EQ(queryUserData(store, "SELECT count(*) AS c FROM user_data_items").rows.at(0).integer("c"), 1);
}

TEST(UserDataStoreOpeningTest, TheMigrationOnlyAddsItsOwnColumns) {
  UserDataStore store = openTestStore();
  EXPECT_THROW(addMissingSyncStateColumn(store, "x INTEGER; DROP TABLE user_data_items"), std::invalid_argument);
  EXPECT_TRUE(schemaObjects(store).contains("user_data_items"));
}

TEST(UserDataStoreOpeningTest, AnInMemoryStoreHasNoPath) {
  UserDataStore store = openUserDataStoreAt(kInMemoryUserDataPath);
  EXPECT_FALSE(store.path());
  executeUserData(store, "INSERT INTO user_data_items (kind, sid, data) VALUES (0, 'p', '{}')");
  EXPECT_EQ(queryUserData(store, "SELECT count(*) AS c FROM user_data_items").rows.at(0).integer("c"), 1);
}

TEST(UserDataStoreOpeningTest, AFileThatCannotBeOpenedIsDescribed) {
  const fs::path path = storeFolder() / "missing-folder" / "orvane_user_data.db";
  try {
    openUserDataStoreAt(path);
    FAIL() << "expected the open to fail";
  } catch (const UserDataStoreError& error) {
    EXPECT_EQ(error.kind(), UserDataStoreErrorKind::cannotOpen);
    EXPECT_TRUE(error.message().starts_with("user-data store cannot open ")) << error.message();
    EXPECT_NE(error.message().find(": dir=missing file=missing openFds="), std::string::npos) << error.message();
  }
  EXPECT_FALSE(fs::exists(path.parent_path()));
}

TEST(UserDataStoreOpeningTest, FileStatesReadAsTheDiagnosticSays) {
  const fs::path file = storeFolder() / "state.bin";
  writeBytes(file, "12345");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(describeFileState("file", file), "file=file mode=rw-r----- size=5");
  EXPECT_TRUE(describeFileState("dir", storeFolder()).starts_with("dir=directory mode=rwx"));
  EXPECT_EQ(describeFileState("file", storeFolder() / "nothing"), "file=missing");
  // A path through a regular file cannot be examined.
  EXPECT_EQ(describeFileState("file", file / "below"), "file=stat-failed(" + std::to_string(ENOTDIR) + ")");
}

TEST(UserDataStoreOpeningTest, WorkerConnectionsWaitForLocksAndDoNoSchemaWork) {
  { UserDataStore prepared = openTestStore(); }
  UserDataStore worker = openWorkerUserDataStore(storePath());
  EXPECT_EQ(queryUserData(worker, "PRAGMA busy_timeout").rows.at(0).integer("timeout"), 2000);
  EXPECT_EQ(worker.path(), storePath());

  // A file that does not exist is not created for a reader.
  const fs::path absent = storeFolder() / "absent.db";
  try {
    openWorkerUserDataStore(absent);
    FAIL() << "expected the open to fail";
  } catch (const UserDataStoreError& error) {
    EXPECT_EQ(error.kind(), UserDataStoreErrorKind::cannotOpen);
  }
  EXPECT_FALSE(fs::exists(absent));
}

TEST(UserDataStoreOpeningTest, AClosedStoreRefusesWork) {
  UserDataStore store = openTestStore();
  closeUserDataStore(store);
  closeUserDataStore(store);
  EXPECT_FALSE(store.isOpen());
  try {
    queryUserData(store, "SELECT 1");
    FAIL() << "expected the closed store to refuse";
  } catch (const UserDataStoreError& error) {
    EXPECT_EQ(error.kind(), UserDataStoreErrorKind::closed);
  }
}

mode_t modeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// The files hold the user's markers, plans and credentials backup: only the
// user may read them or the folders made for them, whatever umask the
// application was started with.
TEST(UserDataStoreOpeningTest, ANewStoreAndTheFoldersMadeForItAreTheUsersAlone) {
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
    SCOPED_TRACE(mask);
    const mode_t previous = ::umask(mask);
    fs::remove_all(orvane::testing::testHome() / ".local");
    {
      UserDataStore store = orvane::testing::runTask(openUserDataStore());
      writeUserDataItem(store, R"({"title":"kept"})", OrvaneUserDataKind::marker, "m1", 1000);
      for (const std::string_view suffix : kStoreFileSuffixes) {
        EXPECT_EQ(modeOf(withSuffix(userDataDatabasePath(), suffix)), 0600u) << suffix;
      }
    }
    for (fs::path folder = userDataDatabasePath().parent_path(); folder != orvane::testing::testHome();
         folder = folder.parent_path()) {
      EXPECT_EQ(modeOf(folder), 0700u) << folder;
    }
    ::umask(previous);
  }
}

TEST(UserDataStoreOpeningTest, AnExistingStoresFilesAreNarrowedWhenItOpens) {
  { UserDataStore created = openTestStore(); }
  writeBytes(withSuffix(storePath(), "-wal"), "");
  writeBytes(withSuffix(storePath(), "-shm"), "");
  for (const std::string_view suffix : kStoreFileSuffixes) fs::permissions(withSuffix(storePath(), suffix), fs::perms(0666));
  fs::permissions(storeFolder(), fs::perms(0755));

  UserDataStore store = openTestStore();
  for (const std::string_view suffix : kStoreFileSuffixes) EXPECT_EQ(modeOf(withSuffix(storePath(), suffix)), 0600u) << suffix;
  EXPECT_EQ(modeOf(storeFolder()), 0755u) << "a folder the user had keeps its mode";
}

TEST(UserDataStoreOpeningTest, ChangedKindsAreTakenOnce) {
  UserDataStore store = openUserDataStoreAt(kInMemoryUserDataPath);
  store.addChangedKind(OrvaneUserDataKind::marker);
  store.addChangedKind(OrvaneUserDataKind::track);
  store.addChangedKind(OrvaneUserDataKind::marker);
  EXPECT_EQ(store.takeChangedKinds(), (std::set{OrvaneUserDataKind::marker, OrvaneUserDataKind::track}));
  EXPECT_TRUE(store.changedKinds().empty());
}

}  // namespace
}  // namespace orvane::user_data
