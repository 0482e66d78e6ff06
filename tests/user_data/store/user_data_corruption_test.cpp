/*
 * Puts the user-data store through damage to its file and checks what is kept, what is rescued and
 * what the caller is told. The usual case prepares files in the store folder, opens the store,
 * then reads back the backup folders, the marker file and the recovery record. The marker links
 * one run to the next: a corruption error in use writes it, and the following open acts on it, or
 * on the journal an interrupted repair left in its place. Preserved files are compared as raw
 * bytes, so that even a small change to them shows.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/store_test_files.h"
#include "user_data/store/user_data_corruption.h"
#include "user_data/store/user_data_damage_in_use.h"
#include "user_data/store/user_data_store_error.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

using namespace testing;

// A store file with one marker item, closed again.
void makeStoreWithMarker(const std::string& sid) {
  // The store is a local, so it is destroyed on return and the caller may then overwrite or reopen
  // the file.
  UserDataStore store = openTestStore();
  writeUserDataItem(store, R"({"title":"kept"})", OrvaneUserDataKind::marker, sid, 1000);
}

// The sids of the marker items in a database file, read without the store.
std::vector<std::string> markerSidsIn(const fs::path& file) {
  // Goes straight to SQLite and read-only, so that looking into a backup or a fresh file cannot
  // set off the store's own recovery.
  SQLite::Database database(file.string(), SQLite::OPEN_READONLY);
  // The kind is given as its stored number, 1 for markers; the order by sid lets callers compare
  // with a fixed list.
  SQLite::Statement query(database, "SELECT sid FROM user_data_items WHERE kind = 1 ORDER BY sid");
  std::vector<std::string> sids;
  while (query.executeStep()) sids.push_back(query.getColumn(0).getString());
  return sids;
}

// A store file of `count` marker items, closed again.
void makeStoreWithMarkers(int count) {
  UserDataStore store = openTestStore();
  // The entries name no sid, so tests built on them count items instead of looking single ones up.
  // With 2000 of them the file passes the size that damageTheMiddle asks for.
  std::vector<UserDataBatchEntry> entries;
  for (int i = 0; i < count; ++i) {
    entries.push_back({R"({"title":"marker )" + std::to_string(i) + R"( on the ridge","lat":46.5,"lng":7.9})"});
  }
  writeUserDataItems(store, entries, OrvaneUserDataKind::marker);
}

// Counts the rows of all kinds, softly deleted ones included, since the query has no filter. A
// test that adds a row has to remove it with a DELETE before it expects the earlier number again.
std::int64_t itemCount(UserDataStore& store) {
  return queryUserData(store, "SELECT count(*) AS c FROM user_data_items").rows.at(0).integer("c");
}

// The backup folder that is new since `before`.
fs::path newBackupFolder(const std::vector<fs::path>& before) {
  // Backup folders pile up when a test opens the store repeatedly, so the new one is found as the
  // difference between two listings.
  std::vector<fs::path> added;
  for (const fs::path& folder : backupFolders(storePath())) {
    if (std::find(before.begin(), before.end(), folder) == before.end()) added.push_back(folder);
  }
  // A fatal assertion cannot be used in a function that returns a value, so a wrong count is
  // recorded here and the caller goes on, with an empty path if nothing was added.
  EXPECT_EQ(added.size(), 1u);
  return added.empty() ? fs::path() : added.front();
}

// 64 KiB of random bytes from the middle of the file on.
void damageTheMiddle(const fs::path& file) {
  std::string bytes = readBytes(file);
  // More than 196608 bytes are needed so that the damaged stretch ends inside the file and leaves
  // intact pages on both sides. The assertion ends only this helper, not the test that called it.
  ASSERT_GT(bytes.size(), 3u * 65536);
  // The fixed seed gives the same damage in each run, which keeps a failure repeatable.
  std::mt19937 random(91);
  // Rounds half the size down to a 4096-byte boundary, so whole pages are hit. A file of 200000
  // bytes gives 100000, then 24 pages, so bytes 98304 to 163839 are replaced.
  const std::size_t start = bytes.size() / 2 / 4096 * 4096;
  for (std::size_t i = start; i < start + 65536; ++i) bytes[i] = static_cast<char>(random() & 0xff);
  writeBytes(file, bytes);
}

// Opens the store for its failure alone and hands back the kind. An exception of another type is
// not caught here and fails the test by itself.
UserDataStoreErrorKind failureKindOfOpen() {
  try {
    openTestStore();
  } catch (const UserDataStoreError& error) {
    return error.kind();
  }
  ADD_FAILURE() << "expected the open to fail";
  // Reached only after the failure above has been recorded; the value merely satisfies the return
  // type.
  return UserDataStoreErrorKind::fileSystem;
}

// Records the paths the damage hook is told while it lives and puts the
// earlier hook back however the test ends, so that no later test calls into
// a finished one.
class RecordedDamage {
 public:
  // The hook holds a pointer to this object, so the object must stay where it is while the hook is
  // installed. Setting the hook yields the earlier one, which is kept for the destructor.
  RecordedDamage() : earlier_(setUserDataDamageHook([this](const fs::path& path) { told.push_back(path); })) {}
  ~RecordedDamage() { setUserDataDamageHook(earlier_); }
  // A copy would leave the hook pointing at the first object and would put the earlier hook back
  // twice.
  RecordedDamage(const RecordedDamage&) = delete;
  RecordedDamage& operator=(const RecordedDamage&) = delete;

  // Declared before earlier_, because members are built in order of declaration and the list has
  // to exist once the hook is installed.
  std::vector<fs::path> told;

 private:
  UserDataDamageHook earlier_;
};

TEST(UserDataCorruptionTest, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreOpens) {
  // Two pages' worth of text without the SQLite header, so no row can be rescued from it.
  const std::string garbage(8192, 'x');
  writeBytes(storePath(), garbage);

  UserDataStore store = openTestStore();
  EXPECT_EQ(queryUserData(store, "SELECT count(*) AS c FROM user_data_items").rows.at(0).integer("c"), 0);
  // The marker must be gone after a successful repair, or the next open would move the fresh file
  // aside as well.
  EXPECT_FALSE(fs::exists(corruptionMarkerPath(storePath())));

  const auto folders = backupFolders(storePath());
  ASSERT_EQ(folders.size(), 1u);
  // Preserved byte for byte, never overwritten.
  EXPECT_EQ(readBytes(folders.front() / "orvane_user_data.db"), garbage);
  // Compares the whole record at once. Nothing could be read from the old file, so the rescue
  // counts zero items and does not claim to be complete.
  EXPECT_EQ(store.recovery(), (UserDataStoreRecovery{.damage = UserDataDamage::foundOnOpen,
                                                     .backupFolder = folders.front(),
                                                     .salvagedItems = 0,
                                                     .complete = false}));
}

// The old file is kept, and everything it holds is rescued into the new one.
TEST(UserDataCorruptionTest, AMarkerFromAnEarlierRunMovesEvenAReadableFileAside) {
  makeStoreWithMarker("m1");
  // The database itself is healthy; this text alone, a time, an SQLite code and a message, makes
  // the opening treat it as damaged.
  writeBytes(corruptionMarkerPath(storePath()), "2024-01-01T00:00:00.000Z 11 database disk image is malformed");

  UserDataStore store = openTestStore();
  EXPECT_EQ(markerSidsIn(storePath()), std::vector<std::string>{"m1"});
  const auto folders = backupFolders(storePath());
  ASSERT_EQ(folders.size(), 1u);
  // The row is now in both places: the old file was moved as it was, and its content was copied
  // into the new one.
  EXPECT_EQ(markerSidsIn(folders.front() / "orvane_user_data.db"), std::vector<std::string>{"m1"});
  EXPECT_FALSE(fs::exists(corruptionMarkerPath(storePath())));
  ASSERT_TRUE(store.recovery());
  // The marker came from a running store, hence foundInUse, where the garbage file of the test
  // above gives foundOnOpen.
  EXPECT_EQ(store.recovery()->damage, UserDataDamage::foundInUse);
  EXPECT_EQ(store.recovery()->salvagedItems, 1);
  EXPECT_TRUE(store.recovery()->complete);
}

TEST(UserDataCorruptionTest, TheWriteAheadLogAndSharedMemoryFilesMoveWithTheDatabase) {
  writeBytes(storePath(), std::string(4096, 'd'));
  // The suffix is added to the whole file name as a string; the path operator / would make it a
  // file inside a folder of that name.
  writeBytes(fs::path(storePath().string() + "-wal"), "wal bytes");
  writeBytes(fs::path(storePath().string() + "-shm"), "shm bytes");
  writeBytes(corruptionMarkerPath(storePath()), "marker");

  // The returned store is a temporary and closes at the end of this statement, before the backup
  // is read.
  openTestStore();
  const auto folders = backupFolders(storePath());
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(readBytes(folders.front() / "orvane_user_data.db-wal"), "wal bytes");
  EXPECT_EQ(readBytes(folders.front() / "orvane_user_data.db-shm"), "shm bytes");
}

// Damage found by a statement while the store is open: the caller gets the
// error, the marker waits for the next start, which repairs.
TEST(UserDataCorruptionTest, CorruptionMetLaterLeavesTheMarkerForTheNextStart) {
  // Filled while the store is open and used after it has closed, so it lives outside the block
  // below.
  std::vector<std::int64_t> dataPages;
  {
    UserDataStore store = openTestStore();
    std::vector<UserDataBatchEntry> entries;
    for (int i = 0; i < 400; ++i) entries.push_back({R"({"title":"item )" + std::to_string(i) + R"( with some text"})"});
    writeUserDataItems(store, entries, OrvaneUserDataKind::marker);
    // dbstat is SQLite's table of the pages each b-tree uses. Leaving out the schema's own pages
    // keeps the file openable, so the damage is met by a query and not by the opening.
    for (const UserDataRow& row :
         queryUserData(store, "SELECT pageno FROM dbstat WHERE name NOT IN ('sqlite_schema', 'sqlite_master')").rows) {
      dataPages.push_back(row.integer("pageno"));
    }
  }
  // Overwrite every page of the tables and indexes; the schema stays readable.
  std::string bytes = readBytes(storePath());
  // Guards the set-up: with hardly any pages listed, the queries below might not touch damage at
  // all.
  ASSERT_GT(dataPages.size(), 2u);
  for (const std::int64_t page : dataPages) {
    // Pages are numbered from 1, so page 3 starts at byte 8192. The page size of 4096 is assumed
    // here and in the fill below.
    const auto start = static_cast<std::size_t>(page - 1) * 4096;
    ASSERT_LE(start + 4096, bytes.size());
    // A page filled with 0xA5 has no valid b-tree page type in its first byte, so SQLite reports
    // corruption when it reads the page instead of returning wrong rows.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), 4096, static_cast<char>(0xA5));
  }
  writeBytes(storePath(), bytes);

  {
    // This open has to succeed, because the schema is intact and nothing has met the damaged pages
    // yet.
    UserDataStore store = openUserDataStoreAt(storePath());
    try {
      // The leading wildcard rules out an index range lookup, so the query has to go through the
      // stored titles and runs into an overwritten page.
      queryUserData(store, "SELECT count(*) AS c FROM user_data_items WHERE title LIKE '%item%'");
      FAIL() << "expected a corruption error";
    } catch (const SQLite::Exception& error) {
      EXPECT_TRUE(isDatabaseCorruption(error)) << error.what();
    }
    const std::string marker = readBytes(corruptionMarkerPath(storePath()));
    // The marker holds a UTC time, then SQLite's code for a corrupt database (11) or for a file
    // that is no database (26), then the message.
    EXPECT_TRUE(std::regex_match(marker, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d+Z (11|26) .+)"))) << marker;

    // A second error leaves the first marker as it was.
    EXPECT_THROW(queryUserData(store, "SELECT sum(length(data)) AS s FROM user_data_items"), SQLite::Exception);
    // The marker starts with a time in fractions of a second, so writing it again would be likely
    // to change the text compared here.
    EXPECT_EQ(readBytes(corruptionMarkerPath(storePath())), marker);
  }

  // Opening again is the next start: it finds the marker, moves the file aside and rescues what it
  // can, which here is nothing.
  UserDataStore repaired = openTestStore();
  EXPECT_TRUE(queryUserData(repaired, "SELECT sid FROM user_data_items").rows.empty()) << "every item page was lost";
  ASSERT_EQ(backupFolders(storePath()).size(), 1u);
  // The backup must equal the damaged bytes written above, so neither the failed queries nor the
  // repair may have altered the old file.
  EXPECT_EQ(readBytes(backupFolders(storePath()).front() / "orvane_user_data.db"), bytes);
}

// Damage met while the store runs: the user is told at once, and the file
// takes no more writes until the next start has repaired it.
TEST(UserDataCorruptionTest, DamageMetInUseIsToldAtOnceAndStopsTheWrites) {
  makeStoreWithMarkers(2000);
  RecordedDamage damage;
  // A reference, so paths added by the hook later in the test show up in it.
  const std::vector<fs::path>& told = damage.told;
  {
    UserDataStore store = openTestStore();
    EXPECT_FALSE(store.recovery());
    // Shows that writes work before the damage, and leaves the row that the refused DELETE below
    // is aimed at.
    writeUserDataItem(store, R"({"title":"before"})", OrvaneUserDataKind::marker, "before", 1000);
    EXPECT_TRUE(told.empty());

    // Changes the file underneath the open connection, so the store learns of it only when a
    // statement reads one of these pages.
    damageTheMiddle(storePath());
    // The scans of the table and of each index read every page of the file.
    bool met = false;
    // Which b-tree owns the overwritten pages depends on the layout of the file, so several scans
    // are tried and a single failure among them is enough.
    for (const char* scan : {"SELECT sum(length(data)) AS s FROM user_data_items",
                             "SELECT count(title) AS s FROM user_data_items INDEXED BY user_data_list_filter",
                             "SELECT count(lat) AS s FROM user_data_items INDEXED BY user_data_marker_bbox",
                             "SELECT count(sid) AS s FROM user_data_items WHERE kind >= 0 AND sid > ''"}) {
      try {
        queryUserData(store, scan);
      } catch (const SQLite::Exception& error) {
        EXPECT_TRUE(isDatabaseCorruption(error)) << error.what();
        met = true;
      }
    }
    ASSERT_TRUE(met);
    // Several scans may have failed by now, yet the list holds one path: the first error switches
    // the store to damaged, and later ones are not told again.
    EXPECT_EQ(told, std::vector<fs::path>{storePath()}) << "told once, however often it is met";
    EXPECT_TRUE(isUserDataDamagedInUse(storePath()));

    // Both files are copied before the refused writes, because in write-ahead mode a change could
    // reach the log without touching the main file.
    const std::string file = readBytes(storePath());
    const std::string log = readBytes(fs::path(storePath().string() + "-wal"));
    try {
      writeUserDataItem(store, R"({"title":"after"})", OrvaneUserDataKind::marker, "after", 2000);
      ADD_FAILURE() << "expected the write to be refused";
    } catch (const UserDataStoreError& error) {
      // The refusal is the store's own error and not SQLite's, with a kind the caller can act on.
      EXPECT_EQ(error.kind(), UserDataStoreErrorKind::damagedInUse);
      EXPECT_EQ(error.message(),
                "The user-data store is damaged; it takes no changes until it is repaired at the next start");
    }
    // Plain SQL takes a different way in than the item functions, so it is checked separately that
    // it is refused too.
    EXPECT_THROW(executeUserData(store, "DELETE FROM user_data_items WHERE sid = 'before'"), UserDataStoreError);
    // A refused write must not leave a transaction open behind it.
    EXPECT_FALSE(inUserDataTransaction(store));
    EXPECT_EQ(readBytes(storePath()), file);
    EXPECT_EQ(readBytes(fs::path(storePath().string() + "-wal")), log);
    // Reads still answer where the file can be read.
    EXPECT_EQ(queryUserData(store, "SELECT count(*) AS c FROM sqlite_schema WHERE name = 'user_data_items'")
                  .rows.at(0)
                  .integer("c"),
              1);
  }
  // Closing the damaged store must not clear the marker, since the next open depends on it.
  EXPECT_TRUE(fs::exists(corruptionMarkerPath(storePath())));

  // The next start repairs, and the new file takes writes again.
  UserDataStore repaired = openTestStore();
  ASSERT_TRUE(repaired.recovery());
  EXPECT_EQ(repaired.recovery()->damage, UserDataDamage::foundInUse);
  // The in-use flag is kept by path and would block writes to the repaired file as well, so the
  // repair has to clear it.
  EXPECT_FALSE(isUserDataDamagedInUse(storePath()));
  writeUserDataItem(repaired, R"({"title":"after"})", OrvaneUserDataKind::marker, "after", 2000);
  // The list still has its one entry, so the repair did not call the hook again.
  EXPECT_EQ(told.size(), 1u);
}

// The opening repairs what it meets itself, so that is no damage in use.
TEST(UserDataCorruptionTest, DamageTheOpeningRepairsIsNotToldAsDamageInUse) {
  // Installed before the open, so a call made during the opening itself would be recorded.
  RecordedDamage damage;
  const std::vector<fs::path>& told = damage.told;
  writeBytes(storePath(), std::string(8192, 'x'));
  UserDataStore store = openTestStore();
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(isUserDataDamagedInUse(storePath()));
  // Needs no assertion: a store still marked as damaged would refuse this write by throwing, and
  // that fails the test.
  writeUserDataItem(store, R"({"title":"new"})", OrvaneUserDataKind::marker, "new", 1000);
}

TEST(UserDataCorruptionTest, OtherErrorsLeaveNoMarker) {
  UserDataStore store = openTestStore();
  // A missing table is an ordinary SQL error. A marker written for it would make the next start
  // move a healthy database aside.
  EXPECT_THROW(queryUserData(store, "SELECT * FROM no_such_table"), SQLite::Exception);
  EXPECT_FALSE(fs::exists(corruptionMarkerPath(storePath())));
}

TEST(UserDataCorruptionTest, AnInMemoryStoreNeverWritesAMarker) {
  UserDataStore store = openUserDataStoreAt(kInMemoryUserDataPath);
  // Reports the error directly, since an in-memory store has no file that could be damaged; the
  // folder must stay empty even so.
  noteUserDataCorruption(store, SQLite::Exception("database disk image is malformed", 11));
  EXPECT_TRUE(fs::is_empty(storeFolder()));
}

TEST(UserDataCorruptionTest, ErrorsAreTestedByTheirPrimaryCode) {
  EXPECT_TRUE(isDatabaseCorruption(SQLite::Exception("corrupt", 11)));
  EXPECT_TRUE(isDatabaseCorruption(SQLite::Exception("not a database", 26)));
  // An extended code keeps the primary one in its low 8 bits: 11 | 256 is 267, and 267 & 255 is 11
  // again. A plain comparison with 11 would miss it.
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
      // Each text is about 45 bytes, so 300 rows take some 14000 bytes in the table and again in
      // the index. That gives the file pages after the first, which two of the cases below need.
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
         // The first 16 bytes hold the text by which SQLite knows its own files; without it the
         // file counts as no database.
         for (std::size_t i = 0; i < 16; ++i) bytes[i] = 'z';
         writeBytes(f, bytes);
       }, true},
      {"pages after the first overwritten", [](const fs::path& f) {
         std::string bytes = readBytes(f);
         // The first page stays whole with its header and schema, so the database opens and the
         // error comes from reading the table or its index.
         for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5A);
         writeBytes(f, bytes);
       }, true},
      {"cut short", [](const fs::path& f) { writeBytes(f, readBytes(f).substr(0, 4096 + 100)); }, true},
      {"intact", [](const fs::path&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // c refers into the array, so the pointer difference is its index: the second case uses
    // damaged-1.db, and no case meets the file of another.
    const fs::path file = storeFolder() / (std::string("damaged-") + std::to_string(&c - cases) + ".db");
    makeHealthy(file);
    c.damage(file);
    // Stays empty if nothing was thrown, which keeps a missing error apart from an error that was
    // not recognised as corruption.
    std::optional<bool> recognised;
    try {
      SQLite::Database database(file.string(), SQLite::OPEN_READONLY);
      // Counting the rows and taking the largest value leads SQLite into the pages beyond the
      // first, where the damage lies.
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

// The journals an interrupted repair cannot be resumed from: not a valid
// journal of this system, or one whose folder is gone.
std::vector<std::string> unfollowableJournals() {
  // The entries fail for different reasons: folder names that step out of the store folder or hold
  // a backslash or a null character, a wrong prefix, a wrong or missing version, members of the
  // wrong type, broken JSON, and lastly sound journals whose folder does not exist.
  std::vector<std::string> journals = {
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
      R"({ this is not a journal)",
      R"({"version":1,"backupDirectory":"orvane_user_data.db.corrupt-gone"})",
      R"({"version":1,"backupDirectory":"orvane_user_data.db.corrupt-gone","salvaging":true})",
  };
  // Arrays nested 5000 deep: reading a hostile or broken journal must end in the same orderly
  // result, not in a crash of the parser.
  journals.push_back(R"({"version": 1, "backupDirectory": "orvane_user_data.db.corrupt-abc", "x": )" +
                     std::string(5000, '[') + std::string(5000, ']') + "}");
  return journals;
}

// A journal that cannot be followed is damage of its own: it is kept in a
// backup folder, and the whole database beside it stays in use as it is.
TEST(UserDataCorruptionTest, AJournalThatCannotBeFollowedIsKeptAsideAndTheWholeStoreOpens) {
  makeStoreWithMarkers(2000);
  for (const std::string& journal : unfollowableJournals()) {
    // Only the start is shown on failure, since the last journal is more than 10000 characters
    // long.
    SCOPED_TRACE(journal.substr(0, 90));
    // The same store serves all rounds and each leaves a folder behind, so the listing has to be
    // taken afresh.
    const auto before = backupFolders(storePath());
    writeBytes(corruptionMarkerPath(storePath()), journal);

    UserDataStore store = openTestStore();
    EXPECT_EQ(itemCount(store), 2000);
    const fs::path kept = newBackupFolder(before);
    EXPECT_EQ(readBytes(kept / "orvane_user_data.db.corrupt"), journal) << "kept byte for byte";
    EXPECT_FALSE(fs::exists(corruptionMarkerPath(storePath())));
    EXPECT_FALSE(fs::exists(kept / "orvane_user_data.db")) << "the whole database was not moved";
    // Nothing was copied here, yet salvagedItems gives the full 2000 because the whole store was
    // kept, which storeKept tells apart from a repair.
    EXPECT_EQ(store.recovery(), (UserDataStoreRecovery{.damage = UserDataDamage::unfollowableJournal,
                                                       .backupFolder = kept,
                                                       .salvagedItems = 2000,
                                                       .complete = true,
                                                       .storeKept = true}));
    // Usable as ever.
    writeUserDataItem(store, R"({"title":"after"})", OrvaneUserDataKind::marker, "after", 1000);
    // Takes the row out for good, so the next round counts 2000 again.
    executeUserData(store, "DELETE FROM user_data_items WHERE sid = 'after'");
  }
}

// Beside a journal that cannot be followed, a damaged database is repaired
// into the folder that keeps the journal.
TEST(UserDataCorruptionTest, AJournalThatCannotBeFollowedBesideADamagedDatabaseIsKeptWithItsRepair) {
  struct Case {
    const char* name;
    const char* journal;
    std::function<void()> damage;
    bool databaseKept;  // the old database went into the folder
  };
  const Case cases[] = {
      {"not a journal, not a database", "{ not json", [] { writeBytes(storePath(), std::string(8192, 'x')); }, true},
      {"folder gone, damaged in the middle", R"({"version":1,"backupDirectory":"orvane_user_data.db.corrupt-gone"})",
       [] { damageTheMiddle(storePath()); }, true},
      // The cut-short repair had moved the database into the folder now gone.
      {"folder gone with the database", R"({"version":1,"backupDirectory":"orvane_user_data.db.corrupt-gone"})",
       [] { fs::remove(storePath()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the round before left, so that exactly one backup folder can be expected below.
    fs::remove_all(storeFolder());
    makeStoreWithMarkers(2000);
    c.damage();
    // Read before the open, which moves this file into the backup folder. The last case has no
    // file to read.
    const std::string damaged = c.databaseKept ? readBytes(storePath()) : std::string();
    writeBytes(corruptionMarkerPath(storePath()), c.journal);

    UserDataStore store = openTestStore();
    const auto folders = backupFolders(storePath());
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(readBytes(folders.front() / "orvane_user_data.db.corrupt"), c.journal);
    EXPECT_EQ(fs::exists(folders.front() / "orvane_user_data.db"), c.databaseKept);
    if (c.databaseKept) EXPECT_EQ(readBytes(folders.front() / "orvane_user_data.db"), damaged);
    EXPECT_FALSE(fs::exists(corruptionMarkerPath(storePath())));
    ASSERT_TRUE(store.recovery());
    EXPECT_EQ(store.recovery()->damage, UserDataDamage::unfollowableJournal);
    EXPECT_EQ(store.recovery()->backupFolder, folders.front());
    // Unlike in the test above, the database at the store path is a new one.
    EXPECT_FALSE(store.recovery()->storeKept);
    EXPECT_FALSE(store.recovery()->complete) << "what the cut-short repair saw is not known";
    // How many rows survive the damage in the middle is not fixed, so the reported number is held
    // against the rows that are really in the new store. This has to come before the write below.
    EXPECT_EQ(store.recovery()->salvagedItems, itemCount(store));
    writeUserDataItem(store, R"({"title":"after"})", OrvaneUserDataKind::marker, "after", 1000);
  }
}

TEST(UserDataCorruptionTest, AnInterruptedRecoveryFinishesIntoTheSameFolder) {
  writeBytes(storePath(), std::string(4096, 'd'));
  const fs::path folder = storeFolder() / "orvane_user_data.db.corrupt-earlier";
  fs::create_directory(folder);
  // The main file was already moved when the last run stopped; the log was not.
  fs::rename(storePath(), folder / "orvane_user_data.db");
  writeBytes(fs::path(storePath().string() + "-wal"), "wal");
  // The journal names the folder the earlier run had chosen, so the repair can carry on there.
  writeBytes(corruptionMarkerPath(storePath()), R"({"version":1,"backupDirectory":"orvane_user_data.db.corrupt-earlier"})");

  UserDataStore store = openTestStore();
  // A second folder would split the database from its log, and the two are of use only together.
  EXPECT_EQ(backupFolders(storePath()), std::vector<fs::path>{folder});
  EXPECT_EQ(readBytes(folder / "orvane_user_data.db-wal"), "wal");
  EXPECT_FALSE(fs::exists(corruptionMarkerPath(storePath())));
}

TEST(UserDataCorruptionTest, ABackupIsNeverOverwritten) {
  writeBytes(storePath(), "current");
  const fs::path folder = storeFolder() / "orvane_user_data.db.corrupt-earlier";
  fs::create_directory(folder);
  // The folder named in the journal already holds a main file while another one waits at the store
  // path, so moving it would destroy one of them.
  writeBytes(folder / "orvane_user_data.db", "earlier backup");
  const std::string journal = R"({"version":1,"backupDirectory":"orvane_user_data.db.corrupt-earlier"})";
  writeBytes(corruptionMarkerPath(storePath()), journal);

  EXPECT_EQ(failureKindOfOpen(), UserDataStoreErrorKind::backupTargetExists);
  EXPECT_EQ(readBytes(folder / "orvane_user_data.db"), "earlier backup");
  EXPECT_EQ(readBytes(storePath()), "current");
  // The failed open leaves both databases and the journal as they were, so nothing is lost however
  // often it is tried.
  EXPECT_EQ(readBytes(corruptionMarkerPath(storePath())), journal);
}

// A marker without any database file to preserve: the recovery refuses to
// report success, and the journal keeps its folder for the next attempt.
TEST(UserDataCorruptionTest, ARecoveryWithoutTheDatabaseFileFails) {
  writeBytes(corruptionMarkerPath(storePath()), "marker");
  EXPECT_EQ(failureKindOfOpen(), UserDataStoreErrorKind::noPreservedMainDatabase);
  const auto folders = backupFolders(storePath());
  ASSERT_EQ(folders.size(), 1u);
  // The plain marker text has been replaced by a journal with the name of the folder just made, so
  // a later attempt can use the same one.
  EXPECT_NE(readBytes(corruptionMarkerPath(storePath())).find(folders.front().filename().string()), std::string::npos);
  // A fresh store here would hide that the old data is gone.
  EXPECT_FALSE(fs::exists(storePath()));
}

TEST(UserDataCorruptionTest, TheRecoveryIsLogged) {
  // Has to exist before the open, since the message is logged while the store is being repaired.
  orvane::testing::LogCapture log;
  writeBytes(storePath(), std::string(4096, 'x'));
  openTestStore();
  EXPECT_TRUE(log.contains("user-data store: the database is damaged: moved the old files into " +
                           backupFolders(storePath()).at(0).string() + " and rescued 0 items (some may be missing)"));
}

}  // namespace
}  // namespace orvane::user_data
