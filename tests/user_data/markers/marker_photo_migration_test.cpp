#include "user_data/markers/marker_photo_migration.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/markers/marker_datum_migration.h"
#include "user_data/account/account_service.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;

// A store of markers as the migration sees it: the sids the listing finds
// and, per sid, whether migrating it fails.
class MarkerPhotoMigrationTest : public ::testing::Test {
 protected:
  void SetUp() override { clearPreferences(); }
  void TearDown() override {
    clearPreferences();
    service.disposeSyncService();
  }
  static void clearPreferences() {
    for (const char* key : {kMarkerPhotoMigrationVersionKey, kMarkerPhotoMigratedSidsKey, kMarkerPhotoRetryAttemptsKey}) {
      platform::Preferences::instance().remove(key);
    }
  }

  PhotoMigrationResult launch() {
    return runTask(runMarkerPhotoMigration(
        service,
        [this](std::string sid) -> QCoro::Task<bool> {
          migrated.push_back(sid);
          if (failing.count(sid)) throw std::runtime_error("Malformed embedded marker photo");
          co_return true;
        },
        [this]() -> QCoro::Task<std::vector<std::string>> { co_return listed; }));
  }

  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  UserDataSyncService service{account};
  std::vector<std::string> listed;
  std::set<std::string> failing;
  std::vector<std::string> migrated;
};

TEST_F(MarkerPhotoMigrationTest, FirstPassThenRetriesUntilTheFifthLaunch) {
  listed = {"m1", "m2", "m3"};
  failing = {"m2"};
  PhotoMigrationResult first = launch();
  EXPECT_EQ(migrated, (std::vector<std::string>{"m1", "m2", "m3"}));
  ASSERT_EQ(first.failures.size(), 1u);
  EXPECT_EQ(first.failures[0].sid, "m2");
  EXPECT_NE(first.failures[0].error.find("Malformed embedded marker photo"), std::string::npos);
  platform::Preferences& preferences = platform::Preferences::instance();
  EXPECT_EQ(preferences.getInt(kMarkerPhotoMigrationVersionKey), 1);
  EXPECT_EQ(readPhotoMigrationRetries(), (std::map<std::string, int>{{"m2", 1}}));
  EXPECT_FALSE(preferences.getStringList(kMarkerPhotoMigratedSidsKey)) << "the progress ends with the pass";

  // Launches 2 to 5 retry m2 only; the fifth gives it up.
  for (int launchNumber = 2; launchNumber <= 5; ++launchNumber) {
    migrated.clear();
    launch();
    EXPECT_EQ(migrated, std::vector<std::string>{"m2"}) << launchNumber;
  }
  EXPECT_TRUE(readPhotoMigrationRetries().empty());
  EXPECT_FALSE(preferences.getString(kMarkerPhotoRetryAttemptsKey)) << "an empty map is removed";
  migrated.clear();
  EXPECT_TRUE(launch().failures.empty());
  EXPECT_TRUE(migrated.empty()) << "not tried again";
}

TEST_F(MarkerPhotoMigrationTest, ARetrySucceedsAndLeavesTheMap) {
  platform::Preferences::instance().setInt(kMarkerPhotoMigrationVersionKey, 1);
  platform::Preferences::instance().setString(kMarkerPhotoRetryAttemptsKey, R"({"b":2,"a":1,"c":"x","d":1.5})");
  failing = {"b"};
  launch();
  EXPECT_EQ(migrated, (std::vector<std::string>{"a", "b"})) << "sorted; entries that are no integer skipped";
  EXPECT_EQ(readPhotoMigrationRetries(), (std::map<std::string, int>{{"b", 3}}));
}

TEST_F(MarkerPhotoMigrationTest, AnInterruptedPassResumesWithoutRedoingItsSids) {
  platform::Preferences::instance().setStringList(kMarkerPhotoMigratedSidsKey, {"m1", "m2"});
  listed = {"m1", "m2", "m3"};
  launch();
  EXPECT_EQ(migrated, std::vector<std::string>{"m3"});
}

TEST_F(MarkerPhotoMigrationTest, RetryMapsThatDoNotReadAreEmpty) {
  for (const char* text : {"", "not json", "[1,2]", "5", "{\"a\":true}"}) {
    platform::Preferences::instance().setString(kMarkerPhotoRetryAttemptsKey, text);
    EXPECT_TRUE(readPhotoMigrationRetries().empty()) << text;
  }
}

TEST(MarkerMigrationVersion, IntegersRealsAndOtherValues) {
  platform::Preferences& preferences = platform::Preferences::instance();
  preferences.setInt(kMarkerPhotoMigrationVersionKey, 1);
  EXPECT_EQ(markerMigrationVersion(kMarkerPhotoMigrationVersionKey), 1);
  preferences.setDouble(kMarkerPhotoMigrationVersionKey, 0.6);
  EXPECT_EQ(markerMigrationVersion(kMarkerPhotoMigrationVersionKey), 1) << "a real is rounded";
  preferences.setDouble(kMarkerPhotoMigrationVersionKey, 0.4);
  EXPECT_EQ(markerMigrationVersion(kMarkerPhotoMigrationVersionKey), 0);
  preferences.setString(kMarkerPhotoMigrationVersionKey, "1");
  EXPECT_EQ(markerMigrationVersion(kMarkerPhotoMigrationVersionKey), 0) << "a text counts as 0";
  preferences.remove(kMarkerPhotoMigrationVersionKey);
  EXPECT_EQ(markerMigrationVersion(kMarkerPhotoMigrationVersionKey), 0);
}

TEST(MarkerPhotoMigrationProgress, WritesInBatchesOfAtLeast64) {
  platform::Preferences::instance().remove(kMarkerPhotoMigratedSidsKey);
  MarkerPhotoMigration progress;
  for (int i = 0; i < 63; ++i) progress.markMigrated("s" + std::to_string(i));
  EXPECT_FALSE(platform::Preferences::instance().getStringList(kMarkerPhotoMigratedSidsKey));
  progress.markMigrated("s63");
  EXPECT_EQ(platform::Preferences::instance().getStringList(kMarkerPhotoMigratedSidsKey)->size(), 64u);
  progress.markMigrated("s0");  // already there: nothing new
  progress.markMigrated("s64");
  progress.writeIfDirty();
  EXPECT_EQ(platform::Preferences::instance().getStringList(kMarkerPhotoMigratedSidsKey)->size(), 65u);
  progress.reset();
  EXPECT_FALSE(platform::Preferences::instance().getStringList(kMarkerPhotoMigratedSidsKey));
}

}  // namespace
}  // namespace orvane::user_data
