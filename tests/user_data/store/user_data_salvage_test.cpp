// Real store files damaged in place, opened as the application opens them:
// the old files are kept, what can be read is rescued, and the store tells
// what it did.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/store_test_files.h"
#include "user_data/store/user_data_corruption.h"
#include "user_data/store/user_data_store_files.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

using namespace testing;

constexpr int kItems = 2000;
constexpr int kBatch = 100;
constexpr std::size_t kDamage = 64 * 1024;

// The data of item `i`: a marker of a few hundred bytes, as users make them.
std::string itemData(int i) {
  return R"({"title":"Lookout )" + std::to_string(i) + R"(","lat":46.)" + std::to_string(1000 + i) +
         R"(,"lng":8.)" + std::to_string(2000 + i) + R"(,"note":")" + std::string(150 + i % 200, 'n') + R"("})";
}

std::string sidOf(int i) { return "item-" + std::to_string(i); }

// Writes the items in batches of 100 into `store`.
void writeItems(UserDataStore& store) {
  for (int first = 0; first < kItems; first += kBatch) {
    std::vector<UserDataBatchEntry> entries;
    for (int i = first; i < first + kBatch; ++i) entries.push_back({itemData(i), sidOf(i)});
    writeUserDataItems(store, entries, OrvaneUserDataKind::marker);
  }
}

// A closed store file at the store path holding the items.
void makeStoreWithItems() {
  UserDataStore store = openTestStore();
  writeItems(store);
}

void overwrite(const fs::path& file, std::size_t at, std::size_t length) {
  std::string bytes = readBytes(file);
  ASSERT_LE(at + length, bytes.size());
  for (std::size_t i = at; i < at + length; ++i) bytes[i] = static_cast<char>((i * 131 + 17) & 0xff);
  writeBytes(file, bytes);
}

// The store's rows by sid, each of which must be one of the items as written.
std::map<std::string, std::string> rescuedItems(UserDataStore& store) {
  std::map<std::string, std::string> items;
  for (const UserDataRow& row : queryUserData(store, "SELECT sid, data FROM user_data_items").rows) {
    items.emplace(row.text("sid"), row.text("data"));
  }
  for (const auto& [sid, data] : items) {
    const int i = std::stoi(sid.substr(5));
    EXPECT_EQ(data, itemData(i)) << "a rescued row is the item as it was written: " << sid;
  }
  return items;
}

fs::path onlyBackupFolder() {
  const auto folders = backupFolders(storePath());
  EXPECT_EQ(folders.size(), 1u);
  return folders.empty() ? fs::path() : folders.front();
}

// The files of a store taken while its connection is still open, as a crash
// leaves them: the database and its write-ahead log with every item in it.
void makeCrashImageWithItemsInTheLog() {
  const fs::path live = storeFolder() / "live" / "orvane_user_data.db";
  fs::create_directories(live.parent_path());
  UserDataStore store = openUserDataStoreAt(live);
  executeUserData(store, "PRAGMA wal_autocheckpoint = 0");
  writeItems(store);
  fs::copy_file(live, storePath());
  fs::copy_file(withSuffix(live, "-wal"), withSuffix(storePath(), "-wal"));
}

// The 64 KiB in the middle of a file of 2000 items: the store opens, a read
// of every item fails later, and that run leaves the marker; the next start
// keeps the damaged file and rescues the items around the damage.
TEST(UserDataSalvageTest, DamageFoundInUseIsRepairedAtTheNextStartWithTheReadableItemsKept) {
  makeStoreWithItems();
  const std::size_t size = fs::file_size(storePath());
  overwrite(storePath(), size / 2 - kDamage / 2, kDamage);
  const std::string damaged = readBytes(storePath());
  {
    UserDataStore store = openTestStore();
    EXPECT_FALSE(store.recovery()) << "the damage lies beyond what opening reads";
    EXPECT_THROW(queryUserData(store, "SELECT sum(length(data)) AS s FROM user_data_items"), SQLite::Exception);
    EXPECT_TRUE(fs::exists(corruptionMarkerPath(storePath())));
  }

  orvane::testing::LogCapture log;
  UserDataStore store = openTestStore();
  ASSERT_TRUE(store.recovery());
  const UserDataStoreRecovery& recovery = *store.recovery();
  EXPECT_EQ(recovery.damage, UserDataDamage::foundInUse);
  const auto items = rescuedItems(store);
  EXPECT_EQ(recovery.salvagedItems, static_cast<std::int64_t>(items.size()));
  // 64 KiB hold about 230 of these items; a damaged page costs at most its own.
  EXPECT_GE(items.size(), 1600u);
  EXPECT_LT(items.size(), static_cast<std::size_t>(kItems));
  EXPECT_FALSE(recovery.complete);
  EXPECT_EQ(recovery.backupFolder, onlyBackupFolder());
  EXPECT_EQ(readBytes(recovery.backupFolder / "orvane_user_data.db"), damaged) << "kept byte for byte";
  EXPECT_FALSE(fs::exists(corruptionMarkerPath(storePath())));
  EXPECT_TRUE(log.contains("user-data store: an earlier run found the database damaged: moved the old files into " +
                           recovery.backupFolder.string() + " and rescued " + std::to_string(items.size()) +
                           " items (some may be missing)"));

  // The rescued store is whole: every row reads, and writes go on.
  EXPECT_EQ(queryUserData(store, "PRAGMA integrity_check").rows.at(0).text("integrity_check"), "ok");
  writeUserDataItem(store, itemData(kItems), OrvaneUserDataKind::marker, sidOf(kItems), std::nullopt);
  EXPECT_EQ(rescuedItems(store).size(), items.size() + 1);
  EXPECT_TRUE(queryUserData(store, "SELECT * FROM user_data_sync_state").rows.empty())
      << "the next sync compares everything with the cloud again";
}

// The same damage at other places of the file, found by the marker. Right
// after the schema it takes the table's root page, which hides every leaf
// from SQLite: those are read from the pages.
TEST(UserDataSalvageTest, DamageAtTheStartOrTheEndOfTheItemsCostsOnlyTheItemsItHits) {
  struct Case {
    const char* name;
    std::function<std::size_t(std::size_t size)> at;
  };
  const Case cases[] = {
      {"after the schema page", [](std::size_t) { return std::size_t{4096}; }},
      {"at the end", [](std::size_t size) { return size - kDamage; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(storeFolder());
    makeStoreWithItems();
    overwrite(storePath(), c.at(fs::file_size(storePath())), kDamage);
    writeBytes(corruptionMarkerPath(storePath()), "2024-01-01T00:00:00.000Z 11 database disk image is malformed");

    UserDataStore store = openTestStore();
    ASSERT_TRUE(store.recovery());
    const auto items = rescuedItems(store);
    EXPECT_EQ(store.recovery()->salvagedItems, static_cast<std::int64_t>(items.size()));
    EXPECT_GE(items.size(), 1600u);
    if (items.size() < static_cast<std::size_t>(kItems)) EXPECT_FALSE(store.recovery()->complete);
  }
}

// A first start finds no file; a file of 0 bytes is a store that was lost.
TEST(UserDataSalvageTest, AnEmptyFileIsKeptAndToldOfWhileNoFileIsAFirstStart) {
  {
    UserDataStore first = openTestStore();
    EXPECT_FALSE(first.recovery());
    EXPECT_TRUE(backupFolders(storePath()).empty());
  }
  fs::remove_all(storeFolder());
  writeBytes(storePath(), "");

  UserDataStore store = openTestStore();
  ASSERT_TRUE(store.recovery());
  EXPECT_EQ(store.recovery()->damage, UserDataDamage::emptyFile);
  EXPECT_EQ(store.recovery()->salvagedItems, 0);
  EXPECT_FALSE(store.recovery()->complete) << "what the file held is gone";
  const fs::path kept = onlyBackupFolder() / "orvane_user_data.db";
  ASSERT_TRUE(fs::exists(kept));
  EXPECT_EQ(fs::file_size(kept), 0u);
  EXPECT_GT(fs::file_size(storePath()), 0u) << "the new store is a database from the start";
  EXPECT_TRUE(rescuedItems(store).empty());
}

// The first 100 bytes overwritten: SQLite no longer takes the file for a
// database, but the pages behind the header are whole.
TEST(UserDataSalvageTest, AFileWithAGarbageHeaderHasItsItemsRescued) {
  makeStoreWithItems();
  overwrite(storePath(), 0, 100);
  const std::string damaged = readBytes(storePath());

  UserDataStore store = openTestStore();
  ASSERT_TRUE(store.recovery());
  EXPECT_EQ(store.recovery()->damage, UserDataDamage::foundOnOpen);
  EXPECT_EQ(rescuedItems(store).size(), static_cast<std::size_t>(kItems));
  EXPECT_EQ(store.recovery()->salvagedItems, kItems);
  EXPECT_FALSE(store.recovery()->complete) << "a guessed header is not the file as it was";
  EXPECT_EQ(readBytes(onlyBackupFolder() / "orvane_user_data.db"), damaged);
}

// A crash leaves the items in the write-ahead log. Intact, or cut in its last
// frame as a crash cuts it, it opens as it is; damaged in the middle, SQLite
// would replay it up to the damage and drop the committed batches after it.
TEST(UserDataSalvageTest, ADamagedWriteAheadLogIsKeptWithTheDatabaseAndItsReadablePartRescued) {
  makeCrashImageWithItemsInTheLog();
  {
    UserDataStore intact = openTestStore();
    EXPECT_FALSE(intact.recovery());
    EXPECT_EQ(rescuedItems(intact).size(), static_cast<std::size_t>(kItems));
  }

  fs::remove_all(storeFolder());
  makeCrashImageWithItemsInTheLog();
  const fs::path log = withSuffix(storePath(), "-wal");
  writeBytes(log, readBytes(log).substr(0, fs::file_size(log) - 1000));
  {
    UserDataStore cut = openTestStore();
    EXPECT_FALSE(cut.recovery()) << "a last frame cut short is a write the crash stopped";
    EXPECT_EQ(rescuedItems(cut).size(), static_cast<std::size_t>(kItems - kBatch));
  }

  fs::remove_all(storeFolder());
  makeCrashImageWithItemsInTheLog();
  overwrite(log, fs::file_size(log) / 2, kDamage);
  const std::string damagedLog = readBytes(log);
  const std::string database = readBytes(storePath());

  UserDataStore store = openTestStore();
  ASSERT_TRUE(store.recovery());
  EXPECT_EQ(store.recovery()->damage, UserDataDamage::damagedLog);
  const auto items = rescuedItems(store);
  EXPECT_EQ(items.size() % kBatch, 0u) << "whole batches, up to the damage";
  EXPECT_GE(items.size(), static_cast<std::size_t>(kBatch));
  EXPECT_LT(items.size(), static_cast<std::size_t>(kItems));
  EXPECT_FALSE(store.recovery()->complete);
  const fs::path folder = onlyBackupFolder();
  EXPECT_EQ(readBytes(folder / "orvane_user_data.db-wal"), damagedLog);
  EXPECT_EQ(readBytes(folder / "orvane_user_data.db"), database);
}

// The backup folder's name carries the repair's time, and a second repair
// gets a folder of its own.
TEST(UserDataSalvageTest, EachRepairKeepsItsFilesInAFolderNamedWithItsTime) {
  for (int repair = 0; repair < 2; ++repair) {
    makeStoreWithItems();
    writeBytes(corruptionMarkerPath(storePath()), "marker");
    UserDataStore store = openTestStore();
    ASSERT_TRUE(store.recovery());
    EXPECT_TRUE(store.recovery()->complete) << "a readable file is rescued whole";
    EXPECT_EQ(store.recovery()->salvagedItems, kItems);
    EXPECT_TRUE(std::regex_match(store.recovery()->backupFolder.filename().string(),
                                 std::regex(R"(orvane_user_data\.db\.corrupt-\d{8}T\d{6}Z-\w{6})")))
        << store.recovery()->backupFolder;
  }
  EXPECT_EQ(backupFolders(storePath()).size(), 2u);
}

// A repair stopped after its new store was put in place but before the
// journal was removed: the next start finishes it and keeps that store.
TEST(UserDataSalvageTest, ARepairInterruptedAfterTheRescueKeepsTheRescuedStore) {
  makeStoreWithItems();
  const fs::path folder = storeFolder() / "orvane_user_data.db.corrupt-20240101T000000Z-abcdef";
  fs::create_directory(folder);
  fs::rename(storePath(), folder / "orvane_user_data.db");
  {
    UserDataStore rescued = openUserDataStoreAt(storeFolder() / "rescued.db");
    writeUserDataItem(rescued, itemData(7), OrvaneUserDataKind::marker, sidOf(7), std::nullopt);
  }
  fs::rename(storeFolder() / "rescued.db", storePath());
  writeBytes(corruptionMarkerPath(storePath()),
             R"({"version":1,"backupDirectory":"orvane_user_data.db.corrupt-20240101T000000Z-abcdef","salvaging":true})");

  UserDataStore store = openTestStore();
  ASSERT_TRUE(store.recovery());
  EXPECT_EQ(store.recovery()->damage, UserDataDamage::interruptedRepair);
  EXPECT_EQ(store.recovery()->backupFolder, folder);
  EXPECT_EQ(store.recovery()->salvagedItems, 1);
  EXPECT_EQ(rescuedItems(store).size(), 1u);
  EXPECT_FALSE(fs::exists(corruptionMarkerPath(storePath())));
}

}  // namespace
}  // namespace orvane::user_data
