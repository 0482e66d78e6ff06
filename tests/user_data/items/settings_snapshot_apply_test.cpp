#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/settings/ephemeris_settings.h"
#include "platform/core/completer.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/items/ports.h"
#include "user_data/items/settings_snapshot_apply.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using platform::Preferences;

constexpr const char* kAppliedKey = "orvane_settings_sync_applied_ms_";

UserDataItem settingsItem(const json& document, std::int64_t localUpdatedAt = 777) {
  return UserDataItem{
      .kind = OrvaneUserDataKind::settings, .sid = "app", .data = document.dump(), .localUpdatedAt = localUpdatedAt};
}


class SettingsSnapshotApplyTest : public ::testing::Test {
 protected:
  Preferences& prefs = Preferences::instance();
};

TEST_F(SettingsSnapshotApplyTest, WritesSyncableValuesWithTheTypeTheyKeep) {
  prefs.setDouble("zoom_real", 1.5);
  prefs.setInt("count_int", 4);
  prefs.setString("old_key", "x");
  prefs.setString("privacy_accepted", "kept");
  const json document = {{"v", 2},
                         {"p",
                          {{"flag", true},
                           {"count_int", 7.9},
                           {"zoom_real", 3},
                           {"fresh_int", 12},
                           {"fresh_real", 0.5},
                           {"name", "Ann"},
                           {"list", {"a", "b"}},
                           {"mixed_list", {"a", 1}},
                           {"object", {{"x", 1}}},
                           {"privacy_accepted", "overwritten?"},
                           {"some_api_key", "secret"}}},
                         {"r", {"old_key", "never_set", "cred_token"}}};
  EXPECT_TRUE(testing::runTask(applySettingsSnapshot(settingsItem(document))));
  EXPECT_EQ(prefs.getBool("flag"), true);
  EXPECT_EQ(prefs.getInt("count_int"), 7) << "an integer preference stays an integer";
  EXPECT_EQ(prefs.getInt("zoom_real"), std::nullopt) << "a real preference stays a real";
  EXPECT_EQ(prefs.getDouble("zoom_real"), 3.0);
  EXPECT_EQ(prefs.getInt("fresh_int"), 12);
  EXPECT_EQ(prefs.getDouble("fresh_real"), 0.5);
  EXPECT_EQ(prefs.getString("name"), "Ann");
  EXPECT_EQ(prefs.getStringList("list"), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(prefs.containsKey("mixed_list"));
  EXPECT_FALSE(prefs.containsKey("object"));
  EXPECT_FALSE(prefs.containsKey("old_key"));
  EXPECT_EQ(prefs.getString("privacy_accepted"), "kept") << "device-local keys are not synced";
  EXPECT_FALSE(prefs.containsKey("some_api_key"));
  EXPECT_EQ(prefs.getInt(kAppliedKey), 777);
}

TEST_F(SettingsSnapshotApplyTest, VersionOneCodesAreMapped) {
  const json document = {{"p", {{"ms", "dark"}, {"zz", 1}}}};
  EXPECT_TRUE(testing::runTask(applySettingsSnapshot(settingsItem(document))));
  EXPECT_EQ(prefs.getString("PREF_HOME_MAP_STYLE"), "dark");
  EXPECT_FALSE(prefs.containsKey("zz"));
}

TEST_F(SettingsSnapshotApplyTest, AnOlderLocaleStampLeavesTheLocaleButAppliesTheRest) {
  prefs.setString("app_locale", "de");
  prefs.setInt("app_locale_updated_at", 5000);
  int localeReloads = 0;
  testing::ScopedPortFill fill(settingsSnapshotReloadPort, [&](SettingsSnapshotReloadPort& port) {
    port.reloadAppLocale = [&]() -> QCoro::Task<> {
      ++localeReloads;
      co_return;
    };
  });
  const json older = {{"v", 2}, {"p", {{"app_locale", "fr"}, {"app_locale_updated_at", 4000}, {"units", "metric"}}}};
  EXPECT_TRUE(testing::runTask(applySettingsSnapshot(settingsItem(older))));
  EXPECT_EQ(prefs.getString("app_locale"), "de");
  EXPECT_EQ(prefs.getInt("app_locale_updated_at"), 5000);
  EXPECT_EQ(prefs.getString("units"), "metric");
  EXPECT_EQ(localeReloads, 0);

  const json newer = {{"v", 2}, {"p", {{"app_locale", "fr"}, {"app_locale_updated_at", 5000}}}};
  EXPECT_TRUE(testing::runTask(applySettingsSnapshot(settingsItem(newer))));
  EXPECT_EQ(prefs.getString("app_locale"), "fr");
  EXPECT_EQ(localeReloads, 1);

  // Without a stamp the locale is taken only while the local one is 0.
  const json unstamped = {{"v", 2}, {"p", {{"app_locale", "it"}}}};
  EXPECT_FALSE(testing::runTask(applySettingsSnapshot(settingsItem(unstamped))));
  EXPECT_EQ(prefs.getString("app_locale"), "fr");
}

TEST_F(SettingsSnapshotApplyTest, DataThatIsNoSnapshotChangesNothing) {
  for (const std::string data : {"", "[]", "{\"p\": 3}", "{\"v\": 2}"}) {
    UserDataItem item = settingsItem(json::object());
    item.data = data;
    EXPECT_FALSE(testing::runTask(applySettingsSnapshot(item))) << data;
  }
  EXPECT_FALSE(prefs.containsKey(kAppliedKey));
}

TEST_F(SettingsSnapshotApplyTest, ASecondApplicationWhileOneRunsAnswersFalse) {
  platform::Completer<void> release;
  testing::ScopedPortFill fill(settingsSnapshotReloadPort, [&](SettingsSnapshotReloadPort& port) {
    port.reloadSharpCapEndpoints = [release]() -> QCoro::Task<> {
      if (!release.isCompleted()) co_await release;
    };
  });
  const json document = {{"v", 2}, {"p", {{"a", 1}}}};
  bool firstDone = false;
  bool firstResult = false;
  auto first = [&]() -> QCoro::Task<> {
    firstResult = co_await applySettingsSnapshot(settingsItem(document));
    firstDone = true;
  };
  auto running = first();
  EXPECT_FALSE(firstDone);
  EXPECT_FALSE(testing::runTask(applySettingsSnapshot(settingsItem(document))));
  release.complete();
  ASSERT_TRUE(testing::runLoopUntil([&] { return firstDone; }, std::chrono::seconds(30)));
  EXPECT_TRUE(firstResult);
  EXPECT_TRUE(testing::runTask(applySettingsSnapshot(settingsItem(document)))) << "the mark is cleared";
}

TEST_F(SettingsSnapshotApplyTest, AFailingReloadClearsTheMarkAndPassesOn) {
  bool fail = true;
  testing::ScopedPortFill fill(settingsSnapshotReloadPort, [&](SettingsSnapshotReloadPort& port) {
    port.reloadSharpCapEndpoints = [&]() -> QCoro::Task<> {
      if (fail) throw std::runtime_error("bridge settings unreadable");
      co_return;
    };
  });
  const json document = {{"v", 2}, {"p", {{"a", 1}}}};
  EXPECT_THROW(testing::runTask(applySettingsSnapshot(settingsItem(document))), std::runtime_error);
  fail = false;
  EXPECT_TRUE(testing::runTask(applySettingsSnapshot(settingsItem(document))));
}

}  // namespace
}  // namespace orvane::user_data
