#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/backend_peer.h"
#include "support/device_home.h"
#include "support/in_memory_secure_store.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/items/app_settings_sync.h"
#include "user_data/items/app_settings_sync_busy.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using platform::Preferences;

constexpr auto kLimit = std::chrono::seconds(60);
constexpr auto kTaskLimit = std::chrono::seconds(70);
constexpr const char* kStyle = "PREF_HOME_MAP_STYLE";

Preferences& prefs() { return Preferences::instance(); }

// The application's settings record of one account through the real backend
// peer, between devices that each have their own application home, with the
// hooks installed on the sync service as start-up installs them.
class AppSettingsSyncPeerTest : public testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    installSettingsSyncHooks(sync, account);
  }
  void TearDown() override {
    runTask(sync.waitForSyncIdle(kLimit), kTaskLimit);
    sync.disposeSyncService();
  }
  std::string signUp(const std::string& username) {
    const CloudUser user = orvane::testing::signUpOnPeer(account, username);
    runTask(account.adoptCloudUser(user));
    return user.objectId;
  }
  // A start of the application on `device`'s home.
  void becomeDevice(const std::string& device) {
    runTask(sync.waitForSyncIdle(kLimit), kTaskLimit);
    orvane::testing::useDeviceHome(sync, device);
    peer().useAsAppBackend();  // the backend address is a setting of the home
  }
  std::optional<UserDataItem> appItem() { return runTask(loadSettingsItem(sync)); }
  json appRecord() {
    const auto item = appItem();
    return item ? json::parse(item->data) : json();
  }
  // One full pass (settings included), then the upload of what its hooks wrote.
  void syncPass() {
    runTask(sync.syncAll(), kTaskLimit);
    UserDataStore* store = runTask(sync.getUserDataStore());
    ASSERT_TRUE(runLoopUntil(
        [&] {
          const auto item = readStoredItem(*store, OrvaneUserDataKind::settings, "app");
          return !sync.running() && (!item || !item->dirty);
        },
        kLimit));
  }
  // Puts a record on the server as an older version or another account's
  // device left it: written and uploaded without the hooks.
  void uploadRecord(const json& document) {
    runTask(sync.saveUserDataItem(document.dump(), OrvaneUserDataKind::settings, std::string("app")));
    runTask(sync.waitForSyncIdle(kLimit), kTaskLimit);
    runTask(sync.syncKind(OrvaneUserDataKind::settings), kTaskLimit);
    ASSERT_FALSE(appItem()->dirty);
  }
  std::int64_t appliedMarker() { return prefs().getInt(account.settingsSyncAppliedKey()).value_or(-1); }

  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  UserDataSyncService sync{account};
};

TEST_F(AppSettingsSyncPeerTest, AnOldOrForeignRecordIsReplacedByThisDevicesSettingsAfterThePass) {
  struct Case {
    const char* name;
    json stale;  // what the server holds
  };
  const Case cases[] = {
      {"version 1", json{{"p", {{"ms", "satellite"}}}}},
      {"version 1 of this account", json{{"v", 1}, {"a", "(this account)"}, {"p", {{"ms", "satellite"}}}}},
      {"another account", json{{"v", 2}, {"a", "someoneElse"}, {"p", {{kStyle, "satellite"}}}}},
      // A removed list with a number in it makes the record unreadable: none
      // of its keys is carried into the new record's removed list.
      {"unreadable", json{{"v", 2},
                          {"a", "(this account)"},
                          {"p", {{"PREF_HOME_MAP_PROVIDER", "osm"}}},
                          {"r", json::array({"lens_focal_overrides", 3})}}},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tag = std::to_string(++run);
    becomeDevice("old-" + tag);
    const std::string userId = signUp("settings-stale-" + tag);
    json stale = c.stale;
    if (stale.value("a", "") == "(this account)") stale["a"] = userId;
    uploadRecord(stale);

    becomeDevice("this-" + tag);
    prefs().setString(kStyle, "dark");
    prefs().setBool("PREF_HOME_MAP_LIGHT_POLLUTION", true);
    prefs().setInt("PREF_HOME_MAP_LIGHT_POLLUTION_YEAR", 2022);
    prefs().setDouble("exposure_ev_step", 0.5);
    prefs().setStringList("PREF_HOME_MAP_WINDY_OVERLAY", {"wind", "gust"});
    prefs().setBool("cred_enabled_gpxz", true);
    syncPass();
    const json record = appRecord();
    EXPECT_EQ(record.value("v", 0), 2);
    EXPECT_EQ(record.value("a", ""), userId);
    const json& values = record.at("p");
    EXPECT_EQ(values.at(kStyle), "dark") << "this device's settings, not the stale record's";
    EXPECT_EQ(values.at("PREF_HOME_MAP_LIGHT_POLLUTION"), true);
    EXPECT_EQ(values.at("PREF_HOME_MAP_LIGHT_POLLUTION_YEAR"), 2022);
    EXPECT_EQ(values.at("exposure_ev_step"), 0.5);
    EXPECT_EQ(values.at("PREF_HOME_MAP_WINDY_OVERLAY"), json({"wind", "gust"}));
    EXPECT_FALSE(values.contains("cred_enabled_gpxz")) << "device-local keys stay here";
    EXPECT_FALSE(values.contains("backend.endpoint"));
    EXPECT_FALSE(record.contains("r")) << "nothing of the account's own record was removed";

    // The replacement reached the account: a further device takes it.
    becomeDevice("next-" + tag);
    syncPass();
    EXPECT_EQ(prefs().getString(kStyle), "dark");
    EXPECT_EQ(prefs().getInt("PREF_HOME_MAP_LIGHT_POLLUTION_YEAR"), 2022);
    EXPECT_EQ(prefs().getStringList("PREF_HOME_MAP_WINDY_OVERLAY"), (std::vector<std::string>{"wind", "gust"}));
    EXPECT_FALSE(prefs().containsKey("cred_enabled_gpxz"));
    EXPECT_EQ(appliedMarker(), appItem()->localUpdatedAt);
  }
}

TEST_F(AppSettingsSyncPeerTest, TheAccountsRecordIsAppliedWhenItsUpdateTimeDiffersFromTheAppliedMarker) {
  becomeDevice("first");
  signUp("settings-apply");
  prefs().setString(kStyle, "satellite");
  syncPass();
  ASSERT_EQ(appRecord().at("p").at(kStyle), "satellite");

  becomeDevice("second");
  prefs().setString(kStyle, "dark");
  syncPass();
  EXPECT_EQ(prefs().getString(kStyle), "satellite") << "the account's record was applied";
  const UserDataItem item = *appItem();
  EXPECT_EQ(appliedMarker(), item.localUpdatedAt);

  // The marker equals the item's update time: the after-pass check leaves
  // the local change alone.
  prefs().setString(kStyle, "night");
  runTask(reconcileAppSettingsAfterSync(sync, account), kTaskLimit);
  EXPECT_EQ(prefs().getString(kStyle), "night");
  // It differs: the record is applied again.
  prefs().setInt(account.settingsSyncAppliedKey(), item.localUpdatedAt - 1);
  runTask(reconcileAppSettingsAfterSync(sync, account), kTaskLimit);
  EXPECT_EQ(prefs().getString(kStyle), "satellite");
  EXPECT_EQ(appliedMarker(), item.localUpdatedAt);

  // Before a pass the clean record is applied first, then this device's
  // settings are written over it. (Uploads wait meanwhile.)
  sync.allowedNowHook = [] { return false; };
  prefs().setInt(account.settingsSyncAppliedKey(), 1);
  prefs().setString(kStyle, "night");
  prefs().setString("PREF_HOME_MAP_PROVIDER", "osm");
  runTask(pullAppSettingsAfterSync(sync, account), kTaskLimit);
  EXPECT_EQ(prefs().getString(kStyle), "satellite");
  json record = appRecord();
  EXPECT_EQ(record.at("p").at(kStyle), "satellite");
  EXPECT_EQ(record.at("p").at("PREF_HOME_MAP_PROVIDER"), "osm");
  ASSERT_TRUE(appItem()->dirty);
  // A record with local changes is not applied; only written anew.
  prefs().setInt(account.settingsSyncAppliedKey(), 1);
  prefs().setString(kStyle, "night");
  runTask(pullAppSettingsAfterSync(sync, account), kTaskLimit);
  EXPECT_EQ(prefs().getString(kStyle), "night");
  EXPECT_EQ(appRecord().at("p").at(kStyle), "night");
  EXPECT_EQ(appliedMarker(), 1);
  sync.allowedNowHook = {};
  runTask(sync.syncPending(), kTaskLimit);
  ASSERT_FALSE(appItem()->dirty);

  // The first device takes the second one's settings at its next pass.
  becomeDevice("first");
  syncPass();
  EXPECT_EQ(prefs().getString(kStyle), "night");
  EXPECT_EQ(prefs().getString("PREF_HOME_MAP_PROVIDER"), "osm");
}

TEST_F(AppSettingsSyncPeerTest, AKeyNoLongerSetTravelsAsRemovedUntilItIsSetAgain) {
  constexpr const char* kProvider = "PREF_HOME_MAP_PROVIDER";
  constexpr const char* kYear = "PREF_HOME_MAP_LIGHT_POLLUTION_YEAR";
  becomeDevice("remover");
  signUp("settings-removed");
  prefs().setString(kStyle, "dark");
  prefs().setString(kProvider, "osm");
  prefs().setInt(kYear, 2020);
  syncPass();
  ASSERT_FALSE(appRecord().contains("r"));

  prefs().remove(kProvider);
  prefs().remove(kYear);
  runTask(uploadAppSettings(sync, account), kTaskLimit);  // as a settings change writes it
  syncPass();
  json record = appRecord();
  EXPECT_EQ(record.value("r", json()), json({kYear, kProvider})) << "sorted";
  EXPECT_FALSE(record.at("p").contains(kProvider));

  // Another device of the account drops them too when it takes the record.
  becomeDevice("follower");
  prefs().setString(kProvider, "mapbox");
  prefs().setInt(kYear, 2016);
  syncPass();
  EXPECT_FALSE(prefs().containsKey(kProvider));
  EXPECT_FALSE(prefs().containsKey(kYear));
  EXPECT_EQ(prefs().getString(kStyle), "dark");

  // Set again here: the key leaves the removed list; the other stays in it.
  prefs().setString(kProvider, "google");
  runTask(uploadAppSettings(sync, account), kTaskLimit);
  record = appRecord();
  EXPECT_EQ(record.value("r", json()), json({kYear}));
  EXPECT_EQ(record.at("p").at(kProvider), "google");
}

TEST_F(AppSettingsSyncPeerTest, NothingHappensSignedOutOrWhileTheRecordIsBusy) {
  becomeDevice("quiet");
  sync.allowedNowHook = [] { return false; };  // all of it stays on this device
  prefs().setString(kStyle, "dark");
  runTask(uploadAppSettings(sync, account), kTaskLimit);
  runTask(pullAppSettingsAfterSync(sync, account), kTaskLimit);
  runTask(reconcileAppSettingsAfterSync(sync, account), kTaskLimit);
  EXPECT_FALSE(appItem()) << "signed out";

  const std::string userId = signUp("settings-busy");
  {
    AppSettingsSyncBusyMark busy;
    runTask(uploadAppSettings(sync, account), kTaskLimit);
    runTask(reconcileAppSettingsAfterSync(sync, account), kTaskLimit);
    EXPECT_FALSE(appItem()) << "busy";
  }
  runTask(reconcileAppSettingsAfterSync(sync, account), kTaskLimit);
  ASSERT_TRUE(appItem()) << "no record: this device's settings are written";
  EXPECT_FALSE(appSettingsSyncBusy()) << "the push clears the flag";

  // A record of the account waiting to be applied stays as it is while busy.
  runTask(sync.saveUserDataItem(json{{"v", 2}, {"a", userId}, {"p", {{kStyle, "satellite"}}}}.dump(),
                                OrvaneUserDataKind::settings, std::string("app")));
  {
    AppSettingsSyncBusyMark busy;
    runTask(reconcileAppSettingsAfterSync(sync, account), kTaskLimit);
    runTask(pullAppSettingsAfterSync(sync, account), kTaskLimit);
  }
  EXPECT_EQ(prefs().getString(kStyle), "dark");
  EXPECT_EQ(appRecord().at("p").at(kStyle), "satellite");
  runTask(reconcileAppSettingsAfterSync(sync, account), kTaskLimit);
  EXPECT_EQ(prefs().getString(kStyle), "satellite") << "applied once the flag is clear";
}

}  // namespace
}  // namespace orvane::user_data
