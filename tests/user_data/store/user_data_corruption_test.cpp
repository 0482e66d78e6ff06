#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>

#include "support/log_capture.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/store_test_files.h"
#include "user_data/store/user_data_corruption.h"
#include "user_data/store/user_data_store_error.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

using namespace testing;

// A store file with one marker item, closed again.
void makeStoreWithMarker(const std::string& sid) {
  UserDataStore store = openTestStore();
  writeUserDataItem(store, R"({"title":"kept"})", OrvaneUserDataKind::marker, sid, 1000);
}

// The sids of the marker items in a database file, read without the store.
std::vector<std::string> markerSidsIn(const fs::path& file) {
  SQLite::Database database(file.string(), SQLite::OPEN_READONLY);
  SQLite::Statement query(database, "SELECT sid FROM user_data_items WHERE kind = 1 ORDER BY sid");
  std::vector<std::string> sids;
  while (query.executeStep()) sids.push_back(query.getColumn(0).getString());
  return sids;
}

UserDataStoreErrorKind failureKindOfOpen() {
  try {
    openTestStore();
  } catch (const UserDataStoreError& error) {
    return error.kind();
  }
  ADD_FAILURE() << "expected the open to fail";
  return UserDataStoreErrorKind::fileSystem;
}

TEST(UserDataCorruptionTest, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreOpens) {
  const std::string garbage(8192, 'x');
  writeBytes(storePath(), garbage);

  UserDataStore store = openTestStore();
  EXPECT_EQ(queryUserData(store, "SELECT count(*) AS c FROM user_data_items").rows.at(0).integer("c"), 0);
  EXPECT_FALSE(fs::exists(corruptionMarkerPath(storePath())));

  const auto folders = backupFolders(storePath());
  ASSERT_EQ(folders.size(), 1u);
  // Preserved byte for byte, never overwritten.
  EXPECT_EQ(readBytes(folders.front() / "orvane_user_data.db"), garbage);
  EXPECT_EQ(store.recovery(), (UserDataStoreRecovery{.damage = UserDataDamage::foundOnOpen,
                                                     .backupFolder = folders.front(),
                                                     .salvagedItems = 0,
                                                     .complete = false}));
}

// The old file is kept, and everything it holds is rescued into the new one.
TEST(UserDataCorruptionTest, AMarkerFromAnEarlierRunMovesEvenAReadableFileAside) {
  makeStoreWithMarker("m1");
  writeBytes(corruptionMarkerPath(storePath()), "2024-01-01T00:00:00.000Z 11 database disk image is malformed");

  UserDataStore store = openTestStore();
  EXPECT_EQ(markerSidsIn(storePath()), std::vector<std::string>{"m1"});
  const auto folders = backupFolders(storePath());
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(markerSidsIn(folders.front() / "orvane_user_data.db"), std::vector<std::string>{"m1"});
  EXPECT_FALSE(fs::exists(corruptionMarkerPath(storePath())));
  ASSERT_TRUE(store.recovery());
  EXPECT_EQ(store.recovery()->damage, UserDataDamage::foundInUse);
  EXPECT_EQ(store.recovery()->salvagedItems, 1);
  EXPECT_TRUE(store.recovery()->complete);
}

TEST(UserDataCorruptionTest, TheWriteAheadLogAndSharedMemoryFilesMoveWithTheDatabase) {
  writeBytes(storePath(), std::string(4096, 'd'));
  writeBytes(fs::path(storePath().string() + "-wal"), "wal bytes");
  writeBytes(fs::path(storePath().string() + "-shm"), "shm bytes");
  writeBytes(corruptionMarkerPath(storePath()), "marker");

  openTestStore();
  const auto folders = backupFolders(storePath());
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(readBytes(folders.front() / "orvane_user_data.db-wal"), "wal bytes");
  EXPECT_EQ(readBytes(folders.front() / "orvane_user_data.db-shm"), "shm bytes");
}

// Damage found by a statement while the store is open: the caller gets the
// error, the marker waits for the next start, which repairs.
TEST(UserDataCorruptionTest, CorruptionMetLaterLeavesTheMarkerForTheNextStart) {
  std::vector<std::int64_t> dataPages;
  {
    UserDataStore store = openTestStore();
    std::vector<UserDataBatchEntry> entries;
    for (int i = 0; i < 400; ++i) entries.push_back({R"({"title":"item )" + std::to_string(i) + R"( with some text"})"});
    writeUserDataItems(store, entries, OrvaneUserDataKind::marker);
    for (const UserDataRow& row :
         queryUserData(store, "SELECT pageno FROM dbstat WHERE name NOT IN ('sqlite_schema', 'sqlite_master')").rows) {
      dataPages.push_back(row.integer("pageno"));
    }
  }
  // Overwrite every page of the tables and indexes; the schema stays readable.
  std::string bytes = readBytes(storePath());
  ASSERT_GT(dataPages.size(), 2u);
  for (const std::int64_t page : dataPages) {
    const auto start = static_cast<std::size_t>(page - 1) * 4096;
    ASSERT_LE(start + 4096, bytes.size());
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), 4096, static_cast<char>(0xA5));
  }
  writeBytes(storePath(), bytes);

  {
    UserDataStore store = openUserDataStoreAt(storePath());
    try {
      queryUserData(store, "SELECT count(*) AS c FROM user_data_items WHERE title LIKE '%item%'");
      FAIL() << "expected a corruption error";
    } catch (const SQLite::Exception& error) {
      EXPECT_TRUE(isDatabaseCorruption(error)) << error.what();
    }
    const std::string marker = readBytes(corruptionMarkerPath(storePath()));
    EXPECT_TRUE(std::regex_match(marker, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d+Z (11|26) .+)"))) << marker;

    // A second error leaves the first marker as it was.
    EXPECT_THROW(queryUserData(store, "SELECT sum(length(data)) AS s FROM user_data_items"), SQLite::Exception);
    EXPECT_EQ(readBytes(corruptionMarkerPath(storePath())), marker);
  }

  UserDataStore repaired = openTestStore();
  EXPECT_TRUE(queryUserData(repaired, "SELECT sid FROM user_data_items").rows.empty()) << "every item page was lost";
  ASSERT_EQ(backupFolders(storePath()).size(), 1u);
  EXPECT_EQ(readBytes(backupFolders(storePath()).front() / "orvane_user_data.db"), bytes);
}

TEST(UserDataCorruptionTest, OtherErrorsLeaveNoMarker) {
  UserDataStore store = openTestStore();
  EXPECT_THROW(queryUserData(store, "SELECT * FROM no_such_table"), SQLite::Exception);
  EXPECT_FALSE(fs::exists(corruptionMarkerPath(storePath())));
}

TEST(UserDataCorruptionTest, AnInMemoryStoreNeverWritesAMarker) {
  UserDataStore store = openUserDataStoreAt(kInMemoryUserDataPath);
  noteUserDataCorruption(store, SQLite::Exception("database disk image is malformed", 11));
  EXPECT_TRUE(fs::is_empty(storeFolder()));
}

TEST(UserDataCorruptionTest, ErrorsAreTestedByTheirPrimaryCode) {
  EXPECT_TRUE(isDatabaseCorruption(SQLite::Exception("corrupt", 11)));
  EXPECT_TRUE(isDatabaseCorruption(SQLite::Exception("not a database", 26)));
  EXPECT_TRUE(isDatabaseCorruption(SQLite::Exception("corrupt vtab", 11 | (1 << 8))));
  EXPECT_FALSE(isDatabaseCorruption(SQLite::Exception("busy", 5)));
  EXPECT_FALSE(isDatabaseCorruption(SQLite::Exception("no code")));
}

// The errors SQLite itself raises over damaged files, read without the store.
TEST(UserDataCorruptionTest, ErrorsFromDamagedFilesAreRecognised) {
  // A healthy database of a few pages with one table of text.
  const auto makeHealthy = [](const fs::path& file) {
    SQLite::Database database(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    database.exec("CREATE TABLE t (v TEXT); CREATE INDEX t_v ON t (v)");
    SQLite::Statement insert(database, "INSERT INTO t (v) VALUES (?)");
    for (int i = 0; i < 300; ++i) {
      insert.bind(1, "row " + std::to_string(i) + std::string(40, 'r'));
      insert.exec();
      insert.reset();
    }
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    bool corruption;
  };
  const Case cases[] = {
      {"header overwritten", [](const fs::path& f) {
         std::string bytes = readBytes(f);
         for (std::size_t i = 0; i < 16; ++i) bytes[i] = 'z';
         writeBytes(f, bytes);
       }, true},
      {"pages after the first overwritten", [](const fs::path& f) {
         std::string bytes = readBytes(f);
         for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5A);
         writeBytes(f, bytes);
       }, true},
      {"cut short", [](const fs::path& f) { writeBytes(f, readBytes(f).substr(0, 4096 + 100)); }, true},
      {"intact", [](const fs::path&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = storeFolder() / (std::string("damaged-") + std::to_string(&c - cases) + ".db");
    makeHealthy(file);
    c.damage(file);
    std::optional<bool> recognised;
    try {
      SQLite::Database database(file.string(), SQLite::OPEN_READONLY);
      SQLite::Statement query(database, "SELECT count(*), max(v) FROM t");
      query.executeStep();
      // An intact file answers; ask it for something that fails for another reason.
      SQLite::Statement missing(database, "SELECT * FROM no_such_table");
    } catch (const SQLite::Exception& error) {
      recognised = isDatabaseCorruption(error);
    }
    ASSERT_TRUE(recognised.has_value()) << "every case ends in an SQLite error";
    EXPECT_EQ(*recognised, c.corruption);
  }
}

TEST(UserDataCorruptionTest, AnInvalidJournalStopsTheOpenAndTouchesNothing) {
  const char* journals[] = {
      R"({"version": 1, "backupDirectory": "orvane_user_data.db.corrupt-a/../x"})",
      R"({"version": 1, "backupDirectory": "orvane_user_data.db.corrupt-..x"})",
      R"({"version": 1, "backupDirectory": "orvane_user_data.db.corrupt-a\\b"})",
      R"({"version": 1, "backupDirectory": "orvane_user_data.db.corrupt-a\u0000"})",
      R"({"version": 1, "backupDirectory": "other.db.corrupt-abc"})",
      R"({"version": 2, "backupDirectory": "orvane_user_data.db.corrupt-abc"})",
      R"({"backupDirectory": "orvane_user_data.db.corrupt-abc"})",
      R"({"version": 1, "backupDirectory": 5})",
      R"({"version": 1, "backupDirectory": "orvane_user_data.db.corrupt-abc")",
      R"(  {"version": "1", "backupDirectory": "orvane_user_data.db.corrupt-abc"})",
      R"({"version": 1, "backupDirectory": "orvane_user_data.db.corrupt-abc", "salvaging": "yes"})",
  };
  const std::string deep = R"({"version": 1, "backupDirectory": "orvane_user_data.db.corrupt-abc", "x": )" +
                           std::string(5000, '[') + std::string(5000, ']') + "}";
  std::vector<std::string> texts(std::begin(journals), std::end(journals));
  texts.push_back(deep);
  makeStoreWithMarker("m1");
  const std::string database = readBytes(storePath());
  for (const std::string& journal : texts) {
    writeBytes(corruptionMarkerPath(storePath()), journal);
    try {
      openTestStore();
      ADD_FAILURE() << "expected the open to fail for " << journal;
    } catch (const UserDataStoreError& error) {
      EXPECT_EQ(error.kind(), UserDataStoreErrorKind::invalidRecoveryJournal) << journal;
      EXPECT_EQ(error.message(), "Invalid database recovery journal");
      EXPECT_EQ(error.path(), corruptionMarkerPath(storePath()));
    }
    EXPECT_EQ(readBytes(storePath()), database) << journal;
    EXPECT_EQ(readBytes(corruptionMarkerPath(storePath())), journal);
  }
  EXPECT_TRUE(backupFolders(storePath()).empty());
}

TEST(UserDataCorruptionTest, AnInterruptedRecoveryFinishesIntoTheSameFolder) {
  writeBytes(storePath(), std::string(4096, 'd'));
  const fs::path folder = storeFolder() / "orvane_user_data.db.corrupt-earlier";
  fs::create_directory(folder);
  // The main file was already moved when the last run stopped; the log was not.
  fs::rename(storePath(), folder / "orvane_user_data.db");
  writeBytes(fs::path(storePath().string() + "-wal"), "wal");
  writeBytes(corruptionMarkerPath(storePath()), R"({"version":1,"backupDirectory":"orvane_user_data.db.corrupt-earlier"})");

  UserDataStore store = openTestStore();
  EXPECT_EQ(backupFolders(storePath()), std::vector<fs::path>{folder});
  EXPECT_EQ(readBytes(folder / "orvane_user_data.db-wal"), "wal");
  EXPECT_FALSE(fs::exists(corruptionMarkerPath(storePath())));
}

TEST(UserDataCorruptionTest, ABackupIsNeverOverwritten) {
  writeBytes(storePath(), "current");
  const fs::path folder = storeFolder() / "orvane_user_data.db.corrupt-earlier";
  fs::create_directory(folder);
  writeBytes(folder / "orvane_user_data.db", "earlier backup");
  const std::string journal = R"({"version":1,"backupDirectory":"orvane_user_data.db.corrupt-earlier"})";
  writeBytes(corruptionMarkerPath(storePath()), journal);

  EXPECT_EQ(failureKindOfOpen(), UserDataStoreErrorKind::backupTargetExists);
  EXPECT_EQ(readBytes(folder / "orvane_user_data.db"), "earlier backup");
  EXPECT_EQ(readBytes(storePath()), "current");
  EXPECT_EQ(readBytes(corruptionMarkerPath(storePath())), journal);
}

TEST(UserDataCorruptionTest, AJournalWhoseFolderIsGoneStopsTheOpen) {
  makeStoreWithMarker("m1");
  writeBytes(corruptionMarkerPath(storePath()), R"({"version":1,"backupDirectory":"orvane_user_data.db.corrupt-gone"})");
  EXPECT_EQ(failureKindOfOpen(), UserDataStoreErrorKind::recoveryBackupMissing);
  EXPECT_EQ(markerSidsIn(storePath()), std::vector<std::string>{"m1"});
}

// A marker without any database file to preserve: the recovery refuses to
// report success, and the journal keeps its folder for the next attempt.
TEST(UserDataCorruptionTest, ARecoveryWithoutTheDatabaseFileFails) {
  writeBytes(corruptionMarkerPath(storePath()), "marker");
  EXPECT_EQ(failureKindOfOpen(), UserDataStoreErrorKind::noPreservedMainDatabase);
  const auto folders = backupFolders(storePath());
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_NE(readBytes(corruptionMarkerPath(storePath())).find(folders.front().filename().string()), std::string::npos);
  EXPECT_FALSE(fs::exists(storePath()));
}

TEST(UserDataCorruptionTest, TheRecoveryIsLogged) {
  orvane::testing::LogCapture log;
  writeBytes(storePath(), std::string(4096, 'x'));
  openTestStore();
  EXPECT_TRUE(log.contains("user-data store: the database is damaged: moved the old files into " +
                           backupFolders(storePath()).at(0).string() + " and rescued 0 items (some may be missing)"));
}

}  // namespace
}  // namespace orvane::user_data
