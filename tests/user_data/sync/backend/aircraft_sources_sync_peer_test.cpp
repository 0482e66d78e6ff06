/*
 * Sends the aircraft source list through the backend in both directions, download in one test and
 * upload in the other. The device under test is the fixture's service and hooks, which keep the
 * list and its update time in two preferences. The other device is just a second in-memory store
 * with a client of the same user, so whatever crosses between the two must have gone through the
 * backend. Instead of the real catalogue, port stubs record what the hooks publish.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/preferences.h"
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
  // A run still in progress uses the service, so it is awaited before disposal. The inner limit of
  // 60 s is shorter than the task's 70 s, which lets the service's own wait end first.
  void TearDown() override {
    runTask(service.waitForSyncIdle(std::chrono::seconds(60)), std::chrono::seconds(70));
    service.disposeSyncService();
  }
  CloudUser signUp(const std::string& username) {
    const CloudUser user = orvane::testing::signUpOnPeer(account, username);
    runTask(account.adoptCloudUser(user));
    return user;
  }

  // Declaration order matters from here down: the service takes the account, and the hooks take
  // the service, the account and the catalogue. The port comes last and so is destroyed first,
  // before the list its callback writes to.
  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  UserDataSyncService service{account};
  AircraftSourceCatalogueHolder catalogue;
  AircraftSourcesSync hooks{service, account, catalogue};
  std::vector<nlohmann::ordered_json> published;
  testing::ScopedPortFill<AircraftUserSourcesPort> port{aircraftUserSourcesPort, [this](AircraftUserSourcesPort& p) {
    p.loadAircraftUserSources = []() -> QCoro::Task<> { co_return; };
    // Parsing without exceptions turns malformed text into a discarded value, which is no array,
    // so anything but a JSON array reads as an empty list.
    p.readAircraftSourceList = [](std::optional<std::string_view> text) {
      const auto list = nlohmann::ordered_json::parse(text.value_or(""), nullptr, false);
      return list.is_array() ? list : nlohmann::ordered_json::array();
    };
    p.publishAircraftUserSources = [this](const nlohmann::ordered_json& list) { published.push_back(list); };
    p.applyAircraftPreferences = [](const json&) { return AircraftSettingsChange{}; };
    p.collectAircraftPreferences = [] { return nlohmann::ordered_json{{"source", "auto"}}; };
    p.applySelectedAircraftUserSource = [](const nlohmann::ordered_json&) {};
    p.selectUserAircraftSource = [](const nlohmann::ordered_json&, std::optional<std::string>) {};
  }};
};

// Written without spaces because the first test compares it as text with the compact output of
// dump().
const std::string kRoof = R"([{"id":"roof","name":"Roof","type":"receiver","url":"http://10.0.0.2/data"}])";

TEST_F(AircraftSourcesSyncPeerTest, SourcesSavedOnAnotherDeviceArriveAfterARun) {
  const CloudUser user = signUp("spotter");
  // The list sits in the document as a string, not as nested JSON, and its time of 2000 is later
  // than the 1000 this device is given below.
  const json document{{"v", 3}, {"sources", kRoof}, {"sourcesUpdatedAt", 2000}, {"preferences", json::object()}};
  {
    // The other device lives only for this upload; a result of 1 means its single pending item was
    // pushed.
    UserDataStore other = openUserDataStoreAt(kInMemoryUserDataPath);
    writeUserDataItem(other, document.dump(), kSettings, std::string(kAircraftSourcesItemSid), std::nullopt);
    UserDataSyncClient client(platform::HttpClient{}, user, UserDataSyncRun{});
    ASSERT_EQ(runTask(pushPending(other, client, std::nullopt), std::chrono::seconds(60)), 1);
  }
  platform::Preferences::instance().setInt(kAircraftUserSourcesUpdatedAtKey, 1000);
  runTask(hooks.restore());
  EXPECT_TRUE(published.empty()) << "no run has ended yet";

  runTask(service.syncAll(), std::chrono::seconds(60));
  ASSERT_EQ(service.snapshot().stage, OrvaneUserDataSyncStage::idle) << service.snapshot().message.value_or("");
  // The run may end before the list is published, so the event loop is kept turning until it
  // arrives.
  ASSERT_TRUE(runLoopUntil([&] { return !published.empty(); }, std::chrono::seconds(10)));
  EXPECT_EQ(published.front().dump(), kRoof);
  EXPECT_EQ(platform::Preferences::instance().getString(kAircraftUserSourcesListKey), kRoof);
  // The device takes over the time stored in the item, 2000, rather than the moment of arrival.
  EXPECT_EQ(platform::Preferences::instance().getInt(kAircraftUserSourcesUpdatedAtKey), 2000);
}

TEST_F(AircraftSourcesSyncPeerTest, APushReachesTheOtherDevice) {
  const CloudUser user = signUp("chaser");
  service.allowedNowHook = [] { return false; };
  // List and time are both set before the push, which puts them into the item: the document read
  // back below holds this text and 3000.
  platform::Preferences::instance().setString(kAircraftUserSourcesListKey, kRoof);
  platform::Preferences::instance().setInt(kAircraftUserSourcesUpdatedAtKey, 3000);
  runTask(hooks.push());
  runTask(service.syncAll(), std::chrono::seconds(60));
  ASSERT_EQ(service.snapshot().counts.pendingCount, 0) << service.snapshot().message.value_or("");

  UserDataStore other = openUserDataStoreAt(kInMemoryUserDataPath);
  UserDataSyncClient client(platform::HttpClient{}, user, UserDataSyncRun{});
  runTask(pullKind(other, client, kSettings, std::nullopt, true, std::nullopt, std::nullopt, false),
          std::chrono::seconds(60));
  const auto item = readStoredItem(other, kSettings, kAircraftSourcesItemSid);
  ASSERT_TRUE(item);
  // Comparing parsed values ignores key order. The preferences are the ones the port's collecting
  // stub returns.
  EXPECT_EQ(json::parse(item->data),
            (json{{"v", 3}, {"sources", kRoof}, {"sourcesUpdatedAt", 3000}, {"preferences", {{"source", "auto"}}}}));
}

}  // namespace
}  // namespace orvane::user_data
