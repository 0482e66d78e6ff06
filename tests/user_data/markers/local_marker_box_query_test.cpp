#include "user_data/markers/local_marker_box_query.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/log_capture.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"
#include "user_data/store/user_data_store.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;
using orvane::testing::runTask;

constexpr auto kMarker = OrvaneUserDataKind::marker;

fs::path storeFile() { return orvane::testing::testHome() / "box.db"; }

std::string markerAt(double latitude, double longitude, const std::string& title) {
  return R"({"title":")" + title + R"(","latW":)" + std::to_string(latitude) + R"(,"lngW":)" +
         std::to_string(longitude) + R"(,"lat":)" + std::to_string(latitude) + R"(,"lng":)" +
         std::to_string(longitude) + "}";
}

// How many of this process's file descriptors name the file.
int openDescriptorsOf(const fs::path& file) {
  int count = 0;
  for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const fs::path target = fs::read_symlink(fd.path(), error);
    if (!error && target == fs::absolute(file)) ++count;
  }
  return count;
}

TEST(LocalMarkerBoxQuery, TheWorkerReadsTheBoxNewestFirstOnItsOwnConnection) {
  UserDataStore store = openUserDataStoreAt(storeFile());
  writeUserDataItem(store, markerAt(46.5, 7.5, "Older"), kMarker, std::string("a"), 1000);
  writeUserDataItem(store, markerAt(46.6, 7.6, "Newer"), kMarker, std::string("b"), 2000);
  writeUserDataItem(store, markerAt(47, 8, "On the edge"), kMarker, std::string("c"), 500);
  writeUserDataItem(store, markerAt(48.5, 7.5, "North of the box"), kMarker, std::string("d"), 3000);
  writeUserDataItem(store, R"({"title":"Plan","lat":46.5,"lng":7.5})", OrvaneUserDataKind::plan, std::string("p"),
                    4000);

  const LocalMarkerBoxResult result =
      runLocalMarkerBoxQuery({.databasePath = storeFile(), .south = 46, .north = 47, .west = 7, .east = 8});
  ASSERT_EQ(result.rows, 3);
  ASSERT_EQ(result.markers.size(), 3u);
  EXPECT_EQ(result.markers[0].title, "Newer");
  EXPECT_EQ(result.markers[1].title, "Older");
  EXPECT_EQ(result.markers[2].title, "On the edge") << "bounds are inside";
}

TEST(LocalMarkerBoxQuery, AFullBoxAnswersTheLimitAndARowCountAtTheLimit) {
  UserDataStore store = openUserDataStoreAt(storeFile());
  std::vector<UserDataBatchEntry> entries;
  for (int i = 0; i < kLocalMarkerBoxLimit + 5; ++i) {
    entries.push_back({.json = markerAt(10 + i * 1e-4, 20, "m" + std::to_string(i))});
  }
  writeUserDataItems(store, entries, kMarker);

  const LocalMarkerBoxResult result =
      runLocalMarkerBoxQuery({.databasePath = storeFile(), .south = 0, .north = 50, .west = 0, .east = 50});
  EXPECT_EQ(result.rows, kLocalMarkerBoxLimit) << "the row count says the box holds more";
  EXPECT_EQ(result.markers.size(), static_cast<std::size_t>(kLocalMarkerBoxLimit));
}

TEST(LocalMarkerBoxQuery, AFailingQueryClosesTheWorkersConnectionAndThenFails) {
  UserDataStore store = openUserDataStoreAt(storeFile());
  writeUserDataItem(store, markerAt(46.5, 7.5, "Here"), kMarker, std::string("a"), 1000);
  // A store without the items table makes the worker's query fail after its connection is open.
  const fs::path broken = orvane::testing::testHome() / "broken.db";
  { SQLite::Database(broken.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec("CREATE TABLE t (x);"); }
  EXPECT_ANY_THROW(runLocalMarkerBoxQuery({.databasePath = broken, .south = 46, .north = 47, .west = 7, .east = 8}));
  EXPECT_EQ(openDescriptorsOf(broken), 0) << "the worker's connection is closed";

  // The layer's read: the worker fails on a vanished file, so the main connection answers.
  orvane::testing::LogCapture logs;
  UserDataStore moved = openUserDataStoreAt(storeFile());
  fs::remove(storeFile());
  const LocalMarkerBoxResult fallback = runTask(loadLocalMarkersInBox(moved, {46, 7, 47, 8}));
  EXPECT_TRUE(logs.contains("[markers] local-marker box isolate failed \u2014 "));
  ASSERT_EQ(fallback.markers.size(), 1u);
  EXPECT_EQ(fallback.markers[0].title, "Here");
}

TEST(LocalMarkerBoxQuery, AStoreWithoutFileIsQueriedOnItsOwnConnection) {
  UserDataStore memory = openUserDataStoreAt(kInMemoryUserDataPath);
  writeUserDataItem(memory, markerAt(1, 2, "In memory"), kMarker, std::string("m"), 10);
  orvane::testing::LogCapture logs;
  const LocalMarkerBoxResult result = runTask(loadLocalMarkersInBox(memory, {0, 0, 5, 5}));
  ASSERT_EQ(result.markers.size(), 1u);
  EXPECT_FALSE(logs.contains("isolate failed"));
}

}  // namespace
}  // namespace orvane::user_data
