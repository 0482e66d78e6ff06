#include <gtest/gtest.h>

#include "common/backend/backend_rest_client.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"
#include "user_data/forced_update/update_policy_fetch.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;

// The policy as the real backend serves the "Update" rows of a package and
// market: the newest build's row decides.
class UpdatePolicyPeerTest : public testing::BackendPeerTest {
 protected:
  void addRow(const common::BackendJson& row) {
    runTask(common::BackendRestClient().createBackendObject("Update", row));
  }
};

TEST_F(UpdatePolicyPeerTest, TheNewestRowOfThePackageAndMarketIsThePolicy) {
  addRow({{"packageName", "com.example.app"}, {"marketName", "macos"}, {"versionCode", 57}, {"version", "2.4.0"}});
  addRow({{"packageName", "com.example.app"},
          {"marketName", "macos"},
          {"versionCode", 60},
          {"version", "2.4.1"},
          {"minVersionCode", 55},
          {"forceVersionCodes", {56, 58}},
          {"forceExit", false},
          {"forceMessage", {{"default", "Update, please"}, {"de", "Bitte aktualisieren"}}}});
  addRow({{"packageName", "com.example.app"}, {"marketName", "android"}, {"versionCode", 99}});
  addRow({{"packageName", "com.example.other"}, {"marketName", "macos"}, {"versionCode", 98}});

  const auto policy = runTask(fetchUpdatePolicy("com.example.app", "macos"));
  ASSERT_TRUE(policy);
  EXPECT_EQ(*policy, (ForcedUpdatePolicy{.latestBuild = 60,
                                         .latestVersionName = "2.4.1",
                                         .minimumBuild = 55,
                                         .forcedBuilds = {56, 58},
                                         .forceAllOlder = false,
                                         .messages = {{"default", "Update, please"}, {"de", "Bitte aktualisieren"}}}));
  EXPECT_TRUE(requiresUpdate(*policy, 58));
  EXPECT_FALSE(requiresUpdate(*policy, 59));
}

TEST_F(UpdatePolicyPeerTest, APackageWithoutRowsGetsTheEmptyPolicy) {
  addRow({{"packageName", "com.example.app"}, {"marketName", "android"}, {"versionCode", 99}, {"forceExit", true}});
  EXPECT_EQ(runTask(fetchUpdatePolicy("com.example.app", "macos")), ForcedUpdatePolicy{});
}

}  // namespace
}  // namespace orvane::user_data
