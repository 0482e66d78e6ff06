/*
 * Runs the remote configuration against a test backend with rows created over REST. Each test
 * reads the cache first and fetches second, because the cache read opens the preference store that
 * the fetch later saves into. The results are then checked twice: in the values held in memory and
 * in the JSON text left in the preferences.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/backend/backend_rest_client.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"
#include "user_data/session/remote_config.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;

// The operator's values as the real backend keeps them in "Constant" rows.
class RemoteConfigPeerTest : public testing::BackendPeerTest {
 protected:
  void addConstant(const common::BackendJson& row) {
    runTask(common::BackendRestClient().createBackendObject("Constant", row));
  }
};

TEST_F(RemoteConfigPeerTest, ReadsTheRequestedRowsAndCachesThem) {
  addConstant({{"key", "mapboxToken"}, {"value", "pk.peer"}});
  addConstant({{"key", "mapboxEnabled"}, {"value", "false"}});
  // This row exists on the backend but its key is not among the requested ones, so it must show up
  // neither in the values nor in the cache.
  addConstant({{"key", "unrelated"}, {"value", "not asked for"}});
  RemoteConfig config([]() -> platform::Preferences& { return platform::Preferences::instance(); });
  runTask(config.readRemoteConfigCache());
  runTask(config.fetchRemoteConfig());
  EXPECT_EQ(config.values(), (RemoteConfigValues{{"mapboxToken", "pk.peer"}, {"mapboxEnabled", "false"}}));
  EXPECT_EQ(configuredMapboxToken(config), "pk.peer");
  EXPECT_EQ(nlohmann::json::parse(platform::Preferences::instance().getString(kRemoteConfigCacheKey).value()),
            nlohmann::json::parse(R"({"mapboxToken":"pk.peer","mapboxEnabled":"false"})"));
}

TEST_F(RemoteConfigPeerTest, AClassWithoutRowsEmptiesTheValues) {
  RemoteConfig config([]() -> platform::Preferences& { return platform::Preferences::instance(); });
  runTask(config.readRemoteConfigCache());
  runTask(config.fetchRemoteConfig());
  EXPECT_TRUE(config.values().empty());
  // An empty result is a valid answer and is saved as an empty object, not treated as a failed
  // fetch.
  EXPECT_EQ(platform::Preferences::instance().getString(kRemoteConfigCacheKey), "{}");
}

}  // namespace
}  // namespace orvane::user_data
