#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/async.h"
#include "support/backend_peer.h"
#include "support/peer_accounts.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/sync_exchange.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using Stage = OrvaneUserDataSyncStage;

constexpr auto kMarker = OrvaneUserDataKind::marker;
// More than two upload batches, so that a run can stop between them.
constexpr int kMarkerCount = 120;

class UserDataSyncServicePeerTest : public testing::BackendPeerTest {
 protected:
  void TearDown() override {
    runTask(service.waitForSyncIdle(std::chrono::seconds(60)), std::chrono::seconds(70));
    service.disposeSyncService();
  }

  CloudUser signUp(const std::string& username) {
    const CloudUser user = orvane::testing::signUpOnPeer(account, username);
    runTask(account.adoptCloudUser(user));
    return user;
  }
  UserDataStore& store() { return *runTask(service.getUserDataStore()); }
  void waitIdle() {
    ASSERT_TRUE(runLoopUntil([&] { return !service.running(); }, std::chrono::seconds(60)));
    runTask(service.waitForSyncIdle(std::chrono::seconds(60)), std::chrono::seconds(70));
  }
  // What another device of the user finds after a full pull.
  std::vector<UserDataItem> otherDeviceMarkers(const CloudUser& user) {
    UserDataStore other = openUserDataStoreAt(kInMemoryUserDataPath);
    UserDataSyncClient client(platform::HttpClient{}, user, UserDataSyncRun{});
    runTask(pullKind(other, client, kMarker, std::nullopt, true, std::nullopt, std::nullopt, false),
            std::chrono::seconds(60));
    return queryUserDataItems(other, kMarker, 1000, std::nullopt);
  }
  std::vector<UserDataBatchEntry> markers() {
    std::vector<UserDataBatchEntry> entries;
    for (int i = 0; i < kMarkerCount; ++i) {
      entries.push_back({.json = json{{"title", "spot " + std::to_string(i)}, {"lat", 46.0 + i * 0.01}, {"lng", 8.0}}.dump(),
                         .sid = "m" + std::to_string(i)});
    }
    return entries;
  }

  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  UserDataSyncService service{account};
};

TEST_F(UserDataSyncServicePeerTest, AFullSyncPushesLocalWritesAndPublishesItsStages) {
  const CloudUser user = signUp("walker");
  std::vector<Stage> stages;
  auto listener = service.addListener([&] {
    if (stages.empty() || stages.back() != service.snapshot().stage) stages.push_back(service.snapshot().stage);
  });
  // Not allowed now: the writes wait for the full sync below.
  service.allowedNowHook = [] { return false; };
  runTask(service.saveUserDataItem(json{{"title", "Ridge"}}.dump(), kMarker, "m1"));
  runTask(service.savePlanRecord(json{{"title", "Dawn"}}.dump(), "p1"));
  EXPECT_EQ(service.snapshot().counts.pendingCount, 2);

  EXPECT_EQ(runTask(service.syncAll(), std::chrono::seconds(60)), UserDataSyncResult{});
  const UserDataSyncSnapshot done = service.snapshot();
  EXPECT_EQ(done.stage, Stage::idle) << done.message.value_or("");
  EXPECT_EQ(done.counts.pendingCount, 0);
  EXPECT_EQ(done.counts.markerCount, 1);
  EXPECT_TRUE(done.lastRunAt);
  EXPECT_FALSE(done.total);
  EXPECT_FALSE(done.fullDownload);
  runLoopUntil([&] { return !stages.empty() && stages.back() == Stage::idle; }, std::chrono::seconds(30));
  ASSERT_FALSE(stages.empty());
  EXPECT_EQ(stages.back(), Stage::idle);
  EXPECT_NE(std::find(stages.begin(), stages.end(), Stage::downloadingPlans), stages.end());

  const auto remote = otherDeviceMarkers(user);
  ASSERT_EQ(remote.size(), 1u);
  EXPECT_EQ(remote.front().title, "Ridge");

  // A second run finds every kind up to date and is quick about it.
  EXPECT_EQ(runTask(service.syncKind(kMarker), std::chrono::seconds(60)), UserDataSyncResult{});
  EXPECT_EQ(service.snapshot().stage, Stage::idle);
}

// Switching sync off in the middle of an upload stops the run at its next
// request: every item the store committed is still there, the ones already
// uploaded are clean, the rest wait, and the next run uploads them all.
TEST_F(UserDataSyncServicePeerTest, ARunCancelledMidwayLosesNoCommittedItem) {
  const CloudUser user = signUp("sketcher");
  service.allowedNowHook = [] { return false; };
  runTask(service.importUserDataItems(markers(), kMarker));
  service.allowedNowHook = {};

  bool switchedOff = false;
  auto listener = service.addListener([&] {
    const UserDataSyncSnapshot& snapshot = service.snapshot();
    if (!switchedOff && snapshot.stage == Stage::uploading && snapshot.done >= 5) {
      switchedOff = true;
      platform::runDetached(service.setUserDataSyncEnabled(false));
    }
  });
  runTask(service.syncAll(), std::chrono::seconds(60));
  ASSERT_TRUE(switchedOff);
  const UserDataSyncSnapshot stopped = service.snapshot();
  EXPECT_EQ(stopped.stage, Stage::idle);
  EXPECT_FALSE(stopped.message) << "a cancelled run shows no failure";
  EXPECT_FALSE(stopped.total);

  const auto local = queryUserDataItems(store(), kMarker, 1000, std::nullopt);
  ASSERT_EQ(local.size(), static_cast<std::size_t>(kMarkerCount)) << "no item is lost";
  int uploaded = 0;
  for (const UserDataItem& item : local) {
    EXPECT_FALSE(item.deleted);
    EXPECT_NE(item.data.find("spot"), std::string::npos);
    if (!item.dirty) {
      ++uploaded;
      EXPECT_TRUE(item.serverObjectId) << item.sid;
    }
  }
  EXPECT_GE(uploaded, 5);
  EXPECT_LT(uploaded, kMarkerCount) << "the run stopped before the end";
  EXPECT_EQ(otherDeviceMarkers(user).size(), static_cast<std::size_t>(uploaded));

  // Switching on again runs a full sync that uploads the rest.
  runTask(service.setUserDataSyncEnabled(true));
  waitIdle();
  EXPECT_EQ(service.snapshot().counts.pendingCount, 0) << service.snapshot().message.value_or("");
  EXPECT_EQ(otherDeviceMarkers(user).size(), static_cast<std::size_t>(kMarkerCount));
}

TEST_F(UserDataSyncServicePeerTest, WritesDuringARunAreServedByOnePendingSyncAfterIt) {
  signUp("planner");
  runTask(service.syncAll(), std::chrono::seconds(60));  // the first full download

  int runsStarted = 0;
  Stage last = service.snapshot().stage;
  auto listener = service.addListener([&] {
    const Stage stage = service.snapshot().stage;
    if (stage != last && stage == Stage::uploading) ++runsStarted;
    last = stage;
  });
  auto running = service.syncAll(true);
  ASSERT_TRUE(service.running());
  // The writes come after the run's upload, while it downloads.
  ASSERT_TRUE(runLoopUntil([&] { return service.snapshot().stage == Stage::downloadingPlans; },
                           std::chrono::seconds(30)));
  runsStarted = 0;
  for (const char* sid : {"a", "b", "c"}) {
    runTask(service.saveUserDataItem(json{{"title", sid}}.dump(), kMarker, sid));
  }
  EXPECT_EQ(runTask(service.syncAll()), UserDataSyncResult{}) << "a request during a run is dropped";
  EXPECT_EQ(service.snapshot().counts.pendingCount, 3);
  runTask(std::move(running), std::chrono::seconds(60));
  waitIdle();
  EXPECT_EQ(service.snapshot().counts.pendingCount, 0);
  EXPECT_EQ(runsStarted, 1) << "one pending sync for the three writes";
}

}  // namespace
}  // namespace orvane::user_data
