#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/peer_accounts.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"
#include "user_data/aircraft_sources/aircraft_sources_sync.h"
#include "user_data/aircraft_sources/ports.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/sync_exchange.h"
#include "user_data/sync/user_data_sync_client.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

constexpr auto kSettings = OrvaneUserDataKind::settings;

// The aircraft user sources travel between two devices of one account as the
// settings item "airplane_sources", against the backend peer.
class AircraftSourcesSyncPeerTest : public testing::BackendPeerTest {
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

  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  UserDataSyncService service{account};
  AircraftSourceCatalogueHolder catalogue;
  AircraftSourcesSync hooks{service, account, catalogue};
  std::vector<json> applied;
  testing::ScopedPortFill<AircraftUserSourcesPort> port{aircraftUserSourcesPort, [this](AircraftUserSourcesPort& p) {
    p.loadAircraftUserSources = []() -> QCoro::Task<> { co_return; };
    p.applyAircraftSourcesDocument = [this](json document) -> QCoro::Task<> {
      applied.push_back(std::move(document));
      co_return;
    };
  }};
};

TEST_F(AircraftSourcesSyncPeerTest, SourcesSavedOnAnotherDeviceArriveOnceForEachRun) {
  const CloudUser user = signUp("spotter");
  const json sources{{"version", 1}, {"sources", json::array({{{"id", "roof"}, {"url", "http://10.0.0.2/data"}}})}};
  {
    UserDataStore other = openUserDataStoreAt(kInMemoryUserDataPath);
    writeUserDataItem(other, sources.dump(), kSettings, std::string(kAircraftSourcesItemSid), std::nullopt);
    UserDataSyncClient client(platform::HttpClient{}, user, UserDataSyncRun{});
    ASSERT_EQ(runTask(pushPending(other, client, std::nullopt), std::chrono::seconds(60)), 1);
  }
  runTask(hooks.restore());
  EXPECT_TRUE(applied.empty()) << "no run has ended yet";

  runTask(service.syncAll(), std::chrono::seconds(60));
  ASSERT_EQ(service.snapshot().stage, OrvaneUserDataSyncStage::idle) << service.snapshot().message.value_or("");
  ASSERT_TRUE(runLoopUntil([&] { return !applied.empty(); }, std::chrono::seconds(10)));
  runLoopUntil([] { return false; }, std::chrono::milliseconds(200));
  ASSERT_EQ(applied.size(), 1u) << "one reload for the run, whatever its progress notices";
  EXPECT_EQ(applied.front(), sources);

  runTask(service.syncAll(), std::chrono::seconds(60));
  ASSERT_TRUE(runLoopUntil([&] { return applied.size() == 2; }, std::chrono::seconds(10)));
}

TEST_F(AircraftSourcesSyncPeerTest, ASavedChangeReachesTheOtherDevice) {
  const CloudUser user = signUp("chaser");
  service.allowedNowHook = [] { return false; };
  const json sources{{"version", 1}, {"sources", json::array({{{"id", "club"}}})}};
  runTask(hooks.save(sources));
  runTask(service.syncAll(), std::chrono::seconds(60));
  ASSERT_EQ(service.snapshot().counts.pendingCount, 0) << service.snapshot().message.value_or("");

  UserDataStore other = openUserDataStoreAt(kInMemoryUserDataPath);
  UserDataSyncClient client(platform::HttpClient{}, user, UserDataSyncRun{});
  runTask(pullKind(other, client, kSettings, std::nullopt, true, std::nullopt, std::nullopt, false),
          std::chrono::seconds(60));
  const auto item = readStoredItem(other, kSettings, kAircraftSourcesItemSid);
  ASSERT_TRUE(item);
  EXPECT_EQ(json::parse(item->data), sources);
}

}  // namespace
}  // namespace orvane::user_data
