#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>
#include <fstream>

#include "platform/core/preferences.h"
#include "support/log_capture.h"

namespace orvane::platform {
namespace {

TEST(Preferences, ValuesKeepTheirTypeAndSurviveARestart) {
  {
    auto& prefs = Preferences::instance();
    prefs.setBool("PREF_HOME_MAP_SUN_OVERLAY", true);
    prefs.setInt("lastNotificationId", 9007199254740993LL);
    prefs.setDouble("lens.focal", 1.0);
    prefs.setString("app_locale", "zh_Hant");
    prefs.setStringList("recent", {"a", "", "b, c"});
    prefs.setStringList("empty_list", {});
    prefs.setString("ephemeris_settings.note/with slash", "x");
  }
  Preferences::reopenForTesting();
  auto& prefs = Preferences::instance();
  EXPECT_EQ(prefs.getBool("PREF_HOME_MAP_SUN_OVERLAY"), true);
  EXPECT_EQ(prefs.getInt("lastNotificationId"), 9007199254740993LL);
  EXPECT_EQ(prefs.getDouble("lens.focal"), 1.0);
  EXPECT_EQ(prefs.getInt("lens.focal"), std::nullopt) << "a double is not read back as an integer";
  EXPECT_EQ(prefs.getString("app_locale"), "zh_Hant");
  EXPECT_EQ(prefs.getStringList("recent"), (std::vector<std::string>{"a", "", "b, c"}));
  EXPECT_EQ(prefs.getStringList("empty_list"), std::vector<std::string>{});
  EXPECT_EQ(prefs.getString("ephemeris_settings.note/with slash"), "x");
}

TEST(Preferences, GettersAnswerNoneForMissingKeysAndOtherTypes) {
  auto& prefs = Preferences::instance();
  prefs.setString("exp.iso", "400");
  prefs.setInt("count", 3);
  EXPECT_EQ(prefs.getInt("exp.iso"), std::nullopt);
  EXPECT_EQ(prefs.getBool("exp.iso"), std::nullopt);
  EXPECT_EQ(prefs.getString("count"), std::nullopt);
  EXPECT_EQ(prefs.getDouble("count"), 3.0) << "an integer reads as a double";
  EXPECT_EQ(prefs.getString("missing"), std::nullopt);
  EXPECT_FALSE(prefs.containsKey("missing"));
}

TEST(Preferences, RemoveAndClear) {
  auto& prefs = Preferences::instance();
  prefs.setInt("a", 1);
  prefs.setInt("b", 2);
  prefs.remove("a");
  prefs.remove("never_set");
  EXPECT_FALSE(prefs.containsKey("a"));
  EXPECT_EQ(prefs.keys(), std::vector<std::string>{"b"});
  prefs.clear();
  prefs.flush();
  Preferences::reopenForTesting();
  EXPECT_TRUE(Preferences::instance().keys().empty());
}

TEST(Preferences, KeysAreCaseSensitive) {
  auto& prefs = Preferences::instance();
  prefs.setString("Theme", "upper");
  prefs.setString("theme", "lower");
  EXPECT_EQ(prefs.getString("Theme"), "upper");
  EXPECT_EQ(prefs.getString("theme"), "lower");
}

TEST(Preferences, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  auto path = Preferences::instance().filePath();
  Preferences::instance().setInt("x", 1);
  Preferences::instance().flush();
  Preferences::reopenForTesting();
  {
    std::ofstream out(path, std::ios::trunc);
    out << "{ not json";
  }
  testing::LogCapture log;
  auto& prefs = Preferences::instance();
  EXPECT_FALSE(prefs.containsKey("x"));
  EXPECT_TRUE(log.contains("unreadable preference file moved to"));
  prefs.setInt("y", 2);
  prefs.flush();
  bool asideKept = false;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) asideKept = true;
  }
  EXPECT_TRUE(asideKept);
  Preferences::reopenForTesting();
  EXPECT_EQ(Preferences::instance().getInt("y"), 2);
}

TEST(Preferences, EachTestStartsWithAnEmptyStore) {
  // The other tests here write keys; none may be visible.
  EXPECT_TRUE(Preferences::instance().keys().empty());
}

}  // namespace
}  // namespace orvane::platform
