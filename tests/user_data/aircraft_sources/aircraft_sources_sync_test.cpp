#include "user_data/aircraft_sources/aircraft_sources_sync.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"
#include "user_data/aircraft_sources/ports.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using Stage = OrvaneUserDataSyncStage;

constexpr auto kSettings = OrvaneUserDataKind::settings;

// The live-aircraft feature as the hooks see it: what it was given and what
// it was asked to do.
struct AircraftFeature {
  std::vector<json> applied;
  std::optional<std::string> selected;
  std::string catalogueSourceId = "opensky";
  int storedSelections = 0;
  int restarts = 0;
  int loads = 0;
  std::function<QCoro::Task<>(const json&)> onApply;

  void fill(AircraftUserSourcesPort& port) {
    port.loadAircraftUserSources = [this]() -> QCoro::Task<> {
      ++loads;
      co_return;
    };
    port.applyAircraftSourcesDocument = [this](json document) -> QCoro::Task<> {
      applied.push_back(document);
      if (onApply) co_await onApply(document);
    };
    port.selectedUserSourceId = [this] { return selected; };
    port.isCatalogueUserSource = [this](const std::string& id) { return id == catalogueSourceId; };
    port.storeSelectedSource = [this] { ++storedSelections; };
    port.restartLiveAircraftFeed = [this] { ++restarts; };
  }
};

class AircraftSourcesSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    // Nothing answers here: a sync that starts fails at once.
    prefs.setString(common::kBackendEndpointKey, "http://127.0.0.1:9/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
    service.allowedNowHook = [] { return false; };
  }
  void TearDown() override {
    runTask(service.waitForSyncIdle(std::chrono::seconds(30)));
    service.disposeSyncService();
  }
  void signIn() {
    runTask(account.adoptCloudUser(CloudUser{.objectId = "U1", .username = "ann", .sessionToken = "r:token"}));
  }
  std::optional<UserDataItem> storedSources() {
    UserDataStore* store = runTask(service.getUserDataStore());
    return readStoredItem(*store, kSettings, kAircraftSourcesItemSid);
  }
  UserDataSyncSnapshot ended(std::int64_t atMs) {
    UserDataSyncSnapshot snapshot;
    snapshot.lastRunAt = base::DateTime::fromMillisecondsSinceEpoch(atMs, true);
    return snapshot;
  }

  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  UserDataSyncService service{account};
  AircraftSourceCatalogueHolder catalogue;
  AircraftSourcesSync hooks{service, account, catalogue};
  AircraftFeature feature;
  testing::ScopedPortFill<AircraftUserSourcesPort> port{aircraftUserSourcesPort,
                                                       [this](AircraftUserSourcesPort& p) { feature.fill(p); }};
};

TEST_F(AircraftSourcesSyncTest, SavesTheDocumentAsTheSettingsItemOnlyWhenSignedIn) {
  const json document{{"version", 1}, {"sources", json::array({{{"id", "home"}}})}};
  runTask(hooks.save(document));
  EXPECT_FALSE(storedSources());

  signIn();
  runTask(hooks.save(document));
  const auto item = storedSources();
  ASSERT_TRUE(item);
  EXPECT_EQ(json::parse(item->data), document);
  EXPECT_TRUE(item->dirty) << "the save waits for the next sync";
}

TEST_F(AircraftSourcesSyncTest, ReloadsOncePerCompletedRunNotOnProgress) {
  runTask(service.saveUserDataItem(json{{"version", 1}}.dump(), kSettings, kAircraftSourcesItemSid));
  UserDataSyncSnapshot running = ended(1000);
  running.stage = Stage::downloadingUserData;
  running.done = 3;

  const struct {
    UserDataSyncSnapshot snapshot;
    std::size_t applied;
  } steps[] = {
      {UserDataSyncSnapshot{}, 0},  // never run
      {running, 0},                 // progress of a running sync
      {ended(1000), 1},
      {ended(1000), 1},             // the same run heard again
      {[&] { auto s = ended(2000); s.stage = Stage::failed; return s; }(), 1},
      {ended(2000), 2},
  };
  for (const auto& step : steps) {
    runTask(hooks.followSyncSnapshot(step.snapshot));
    EXPECT_EQ(feature.applied.size(), step.applied);
  }
  EXPECT_EQ(feature.applied.back(), (json{{"version", 1}}));
}

TEST_F(AircraftSourcesSyncTest, AnUnreadableOrDeletedItemAppliesNothing) {
  runTask(service.saveUserDataItem("[1,2]", kSettings, kAircraftSourcesItemSid));
  runTask(hooks.reloadFromSettings());
  runTask(service.saveUserDataItem(json{{"version", 1}}.dump(), kSettings, kAircraftSourcesItemSid));
  runTask(service.deleteUserDataItem(kSettings, kAircraftSourcesItemSid));
  runTask(hooks.reloadFromSettings());
  EXPECT_TRUE(feature.applied.empty());
}

// Applying synced sources makes the feature save them again; that save must
// not land in the middle of the reload, and must not be lost either.
TEST_F(AircraftSourcesSyncTest, ASaveDuringTheReloadIsWrittenAfterIt) {
  signIn();
  runTask(service.saveUserDataItem(json{{"version", 1}}.dump(), kSettings, kAircraftSourcesItemSid));
  std::optional<std::string> duringApply;
  feature.onApply = [&](const json&) -> QCoro::Task<> {
    auto saving = hooks.save(json{{"version", 2}});
    co_await std::move(saving);
    duringApply = storedSources()->data;
  };
  runTask(hooks.reloadFromSettings());
  ASSERT_TRUE(duringApply);
  EXPECT_EQ(json::parse(*duringApply), (json{{"version", 1}}));
  EXPECT_EQ(json::parse(storedSources()->data), (json{{"version", 2}}));
}

TEST_F(AircraftSourcesSyncTest, ACatalogueChangeRefreshesOnlyASelectedCatalogueSource) {
  const struct {
    std::optional<std::string> selected;
    int refreshes;
  } cases[] = {{std::nullopt, 0}, {std::string(), 0}, {std::string("my-receiver"), 0}, {std::string("opensky"), 1}};
  for (const auto& c : cases) {
    feature.selected = c.selected;
    feature.storedSelections = feature.restarts = 0;
    hooks.onCatalogueChanged();
    EXPECT_EQ(feature.storedSelections, c.refreshes) << c.selected.value_or("<none>");
    EXPECT_EQ(feature.restarts, c.refreshes) << c.selected.value_or("<none>");
  }
}

TEST_F(AircraftSourcesSyncTest, RestoreLoadsOnceAndFollowsTheCatalogue) {
  runTask(hooks.restore());
  runTask(hooks.restore());
  EXPECT_EQ(feature.loads, 2);
  feature.selected = "opensky";
  AircraftSourceEntry entry;
  entry.sourceId = "opensky";
  entry.urlTemplate = "https://x/{z}";
  catalogue.publish({entry});
  EXPECT_EQ(feature.restarts, 1) << "one listener, however often restored";
}

TEST(AircraftSourcesSyncWithoutFeature, RestoreRegistersNothing) {
  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  UserDataSyncService service{account};
  AircraftSourceCatalogueHolder catalogue;
  AircraftSourcesSync hooks{service, account, catalogue};
  runTask(hooks.restore());
  EXPECT_FALSE(catalogue.entries().hasListeners());
  EXPECT_FALSE(service.hasListeners());
  service.disposeSyncService();
}

}  // namespace
}  // namespace orvane::user_data
