/*
 * Tests the sync service and its snapshot helpers without a server. The first three tests call
 * plain functions on snapshots built by hand; the others drive a real service through one fixture,
 * where each request to the backend fails as a connection failure. So they cover what happens on
 * the device: local writes and their counts, the repair notice, the reasons a sync is skipped and
 * the state after a failed run. Settings and back-off times go through the process-wide
 * Preferences, and runTask drives each asynchronous call to its result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/backend/backend_settings.h"
#include "platform/core/app_directories.h"
#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/scoped_time_zone.h"
#include "platform/core/microtask_queue.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using Stage = OrvaneUserDataSyncStage;
using Skip = OrvaneUserDataSyncSkipReason;

TEST(UserDataSyncSnapshotTest, ProgressAndLabelsFollowTheStage) {
  struct Case {
    Stage stage;
    std::int64_t done;
    std::optional<std::int64_t> total;
    std::optional<double> fraction;
    std::string label;
  };
  // The fraction is done divided by total, capped at 1: 9 of 4 would be 2.25 and gives 1.0, while
  // the label keeps the raw counts. A total of 0 gives no fraction, so nothing is divided by zero.
  // Idle and failed ignore the counts altogether.
  const Case cases[] = {
      {Stage::uploading, 3, 4, 0.75, "Sync 3/4"},
      {Stage::downloadingMarkers, 9, 4, 1.0, "Sync 9/4"},  // never above 1
      {Stage::downloadingPlans, 0, 0, std::nullopt, "Sync 0/0"},
      {Stage::downloadingUserData, 5, std::nullopt, std::nullopt, "Sync 5"},
      {Stage::idle, 3, 4, std::nullopt, "Sync"},
      {Stage::failed, 3, 4, std::nullopt, "Sync"},
  };
  for (const Case& c : cases) {
    UserDataSyncSnapshot snapshot;
    snapshot.stage = c.stage;
    snapshot.done = c.done;
    snapshot.total = c.total;
    EXPECT_EQ(syncProgressFraction(snapshot), c.fraction) << c.label;
    EXPECT_EQ(syncStatusWithProgress("Sync", snapshot), c.label);
  }
}

TEST(UserDataSyncSnapshotTest, CopyWithKeepsAbsentFieldsAndClearsOnRequest) {
  UserDataSyncSnapshot failed = UserDataSyncSnapshot{}.copyWith(
      {.stage = Stage::failed, .total = 7, .message = std::string("Offline"), .offline = true});
  EXPECT_EQ(failed.total, 7);
  // A field missing from the patch means "keep", so a patch alone cannot empty an optional field.
  // That is why the clear flags exist; clearFailure resets the message and the offline mark
  // together.
  const UserDataSyncSnapshot kept = failed.copyWith({.done = 2});
  EXPECT_EQ(kept.message, "Offline");
  EXPECT_TRUE(kept.offline);
  EXPECT_EQ(kept.total, 7);
  const UserDataSyncSnapshot cleared = failed.copyWith({.clearTotal = true, .clearFailure = true});
  EXPECT_FALSE(cleared.total);
  EXPECT_FALSE(cleared.message);
  EXPECT_FALSE(cleared.offline);
}

TEST(UserDataSyncSnapshotTest, LastSyncLabelPadsItsFieldsInLocalTime) {
  testing::ScopedTimeZone zone("Europe/Zurich");
  // Zurich is one hour ahead of UTC in early March. Month, day, hour and minute are all single
  // digits here, so each one needs its leading zero.
  const auto at = base::DateTime::utc(2024, 3, 3, 6, 5);  // 07:05 in Zurich
  EXPECT_EQ(lastSyncLabel("Last sync", "never", at), "Last sync: 2024-03-03 07:05");
  EXPECT_EQ(lastSyncLabel("Last sync", "never", std::nullopt), "Last sync: never");

  UserDataSyncSnapshot snapshot;
  snapshot.lastRunAt = at;
  // With no earlier time to compare, a recorded run counts as completed. The same time as before
  // is no new run, and neither is a snapshot whose stage is still uploading.
  EXPECT_TRUE(syncCompletedSince(std::nullopt, snapshot));
  EXPECT_FALSE(syncCompletedSince(at, snapshot));
  snapshot.stage = Stage::uploading;
  EXPECT_FALSE(syncCompletedSince(std::nullopt, snapshot));
}

class UserDataSyncServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    // Nothing answers here: every request fails at once as a connection failure.
    prefs.setString(common::kBackendEndpointKey, "http://127.0.0.1:9/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
  }
  // A test can leave a sync running. It gets up to 30 seconds to finish before the service is
  // disposed and the members it works with are destroyed.
  void TearDown() override {
    runTask(service.waitForSyncIdle(std::chrono::seconds(30)));
    service.disposeSyncService();
  }

  // Adopts a made-up user. The id "U1" matters, because the back-off test below builds its
  // preference keys from it.
  void signIn() {
    runTask(account.adoptCloudUser(CloudUser{.objectId = "U1", .username = "ann", .sessionToken = "r:token"}));
  }
  UserDataStore& store() { return *runTask(service.getUserDataStore()); }

  // Members are built in this order and destroyed in reverse. The in-memory key store is therefore
  // in place before the account service exists and outlives it, and the sync service never
  // outlives the account it refers to.
  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  UserDataSyncService service{account};
};

// The opening repairs a damaged store; the service keeps what it did for the
// notice and tells its listeners.
TEST_F(UserDataSyncServiceTest, ARepairOfTheStoreIsKeptForTheNoticeAndToldToListeners) {
  // The damaged file has to exist before the first call of store(), since that call opens the
  // store and triggers the repair.
  const std::filesystem::path path = userDataDatabasePath();
  std::ofstream(path, std::ios::binary).flush();  // a store of 0 bytes
  int notified = 0;
  const platform::ListenerHandle listening = service.addListener([&] { ++notified; });
  EXPECT_FALSE(service.storeRecovery()) << "nothing is known before the store opens";
  store();
  // Runs the queued microtasks first, so that notifications posted there have arrived before the
  // counter is read.
  platform::drainMicrotasks();
  ASSERT_TRUE(service.storeRecovery());
  EXPECT_EQ(service.storeRecovery()->damage, UserDataDamage::emptyFile);
  EXPECT_EQ(service.storeRecovery()->backupFolder.parent_path(), path.parent_path());
  EXPECT_GT(notified, 0);
}

TEST_F(UserDataSyncServiceTest, AStoreThatOpensAsItWasHasNoRepairToTell) {
  store();
  EXPECT_FALSE(service.storeRecovery());
}

TEST_F(UserDataSyncServiceTest, CountsFollowTheLocalWrites) {
  // p1 has no parentSid and counts as a plan; p2 names p1 as its parent and counts as a child
  // only.
  runTask(service.savePlanRecord(json{{"title", "root"}}.dump(), "p1"));
  runTask(service.savePlanRecord(json{{"title", "child"}, {"parentSid", "p1"}}.dump(), "p2"));
  runTask(service.saveUserDataItem(json{{"title", "m"}}.dump(), OrvaneUserDataKind::marker, "m1"));
  // The settings are a single item, but settingsCount counts the entries inside "p", here a and b,
  // so it is 2.
  runTask(service.saveUserDataItem(json{{"p", {{"a", 1}, {"b", 2}}}}.dump(), OrvaneUserDataKind::settings, "app"));
  runTask(service.saveCredentialsItem("sealed"));
  const std::vector<std::string> ids = runTask(service.importUserDataItems(
      {{.json = json{{"title", "t1"}}.dump()}, {.json = json{{"title", "t2"}}.dump(), .sid = "t2"}},
      OrvaneUserDataKind::track));
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].size(), 22u) << "an entry without an id gets a new one";
  EXPECT_EQ(ids[1], "t2");

  UserDataCounts counts = service.snapshot().counts;
  EXPECT_EQ(counts.planCount, 1);
  EXPECT_EQ(counts.planChildCount, 1);
  EXPECT_EQ(counts.markerCount, 1);
  EXPECT_EQ(counts.trackCount, 2);
  EXPECT_TRUE(counts.hasSettings);
  EXPECT_EQ(counts.settingsCount, 2);
  EXPECT_TRUE(counts.hasCredentials);
  // Two plans, one marker, one settings item, the credentials and two tracks make 7 items waiting.
  EXPECT_EQ(counts.pendingCount, 7);

  runTask(service.deleteUserDataItems(OrvaneUserDataKind::track, ids));
  runTask(service.deleteMarkerItem("m1"));
  counts = service.snapshot().counts;
  EXPECT_EQ(counts.trackCount, 0);
  EXPECT_EQ(counts.markerCount, 0);
  EXPECT_EQ(counts.pendingCount, 7) << "deletions wait for the sync";
  // Deleted tracks leave trackCount but are still listed by id, which fits their still being
  // counted as pending.
  EXPECT_EQ(runTask(service.listItemIds(OrvaneUserDataKind::track)), (std::set<std::string>{ids[0], "t2"}));
  EXPECT_TRUE(runTask(service.importUserDataItems({}, OrvaneUserDataKind::track)).empty());
}

TEST_F(UserDataSyncServiceTest, TheSameTextOverALiveItemWritesNothingButOverADeletedOneWritesAgain) {
  const UserDataItem first = runTask(service.savePlanRecord(R"({"title":"a"})", "p", 1000));
  const std::int64_t revision = service.changes().revision();
  // Empties the set of changed kinds left by the first save, so that only the second save could
  // fill it again.
  store().takeChangedKinds();
  // The text is unchanged and the item is alive, so the stored item comes back with its old time
  // 1000 instead of 2000, and neither the changed kinds nor the revision move.
  const UserDataItem again = runTask(service.savePlanRecord(R"({"title":"a"})", "p", 2000));
  EXPECT_EQ(again.localUpdatedAt, 1000);
  EXPECT_TRUE(store().changedKinds().empty());
  EXPECT_EQ(service.changes().revision(), revision);

  runTask(service.deletePlanRecord("p"));
  EXPECT_TRUE(service.changes().hasChangesOfKind(OrvaneUserDataKind::plan));
  // The text still matches, but the item is now marked deleted. Skipping this write would leave it
  // deleted, so it is written with the new time 3000.
  const UserDataItem revived = runTask(service.savePlanRecord(R"({"title":"a"})", "p", 3000));
  EXPECT_FALSE(revived.deleted);
  EXPECT_EQ(revived.localUpdatedAt, 3000);
}

TEST_F(UserDataSyncServiceTest, SyncKindTellsWhyItCannotRunInOrder) {
  runTask(service.setUserDataSyncEnabled(false));
  // The service is both switched off and signed out here, and reports syncOff: the switch is
  // checked before the account.
  EXPECT_EQ(runTask(service.syncKind(OrvaneUserDataKind::plan)).skipReason, Skip::syncOff);
  EXPECT_EQ(platform::Preferences::instance().getBool(kSyncEnabledKey), false);

  runTask(service.setUserDataSyncEnabled(true));  // signed out: the full sync it starts is dropped
  EXPECT_EQ(runTask(service.syncKind(OrvaneUserDataKind::plan)).skipReason, Skip::signedOut);

  signIn();
  // The task is held, not awaited, so the full sync is still under way when syncKind is asked and
  // has to answer busy.
  auto running = service.syncAll();
  EXPECT_TRUE(service.running());
  EXPECT_EQ(runTask(service.syncKind(OrvaneUserDataKind::plan)).skipReason, Skip::busy);
  runTask(std::move(running));
  EXPECT_FALSE(service.running());
}

TEST_F(UserDataSyncServiceTest, AFailedAutomaticSyncShowsOfflineAndBacksOffForHalfAnHour) {
  signIn();
  runTask(service.saveUserDataItem(R"({"title":"m"})", OrvaneUserDataKind::marker, "m1"));
  // Lets any sync started by the sign-in or the save end first, so the automatic run below does
  // not meet a busy service.
  runTask(service.waitForSyncIdle(std::chrono::seconds(30)));
  runTask(service.runAutomaticSync(true));
  const UserDataSyncSnapshot failed = service.snapshot();
  EXPECT_EQ(failed.stage, Stage::failed);
  ASSERT_TRUE(failed.message);
  EXPECT_FALSE(failed.message->empty());
  EXPECT_TRUE(failed.offline);
  EXPECT_EQ(failed.counts.pendingCount, 1) << "the item waits for the next run";
  auto& prefs = platform::Preferences::instance();
  // The key ends in the user id, so the back-off is kept for each user separately.
  const auto failedAt = prefs.getInt(std::string(kLastFailedAutomaticSyncKeyPrefix) + "U1");
  ASSERT_TRUE(failedAt);

  // A resume within 30 minutes does nothing: the failure time stays as it was.
  prefs.setInt(std::string(kLastFailedAutomaticSyncKeyPrefix) + "U1", *failedAt - 60000);
  // A new attempt would fail again and store a fresh time. The shifted time still being there
  // proves that no attempt was made.
  runTask(service.runAutomaticSync());
  EXPECT_EQ(prefs.getInt(std::string(kLastFailedAutomaticSyncKeyPrefix) + "U1"), *failedAt - 60000);
  EXPECT_FALSE(prefs.getInt(std::string(kLastAutomaticSyncKeyPrefix) + "U1"));
}

TEST_F(UserDataSyncServiceTest, AFullSyncRemovesTheOldDebugFileEvenWhenSignedOut) {
  const auto debugFile = platform::documentsDirectory() / "orvane_sync_debug.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // sync looks for the file.
  std::ofstream(debugFile) << "old dump";
  ASSERT_TRUE(std::filesystem::exists(debugFile));
  // Signed out, the sync returns an empty result, yet the file is gone: the clean-up does not
  // depend on an account.
  EXPECT_EQ(runTask(service.syncAll()), UserDataSyncResult{});
  EXPECT_FALSE(std::filesystem::exists(debugFile));
}

}  // namespace
}  // namespace orvane::user_data
