#include "user_data/map_usage/map_usage_stats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/log_capture.h"
#include "support/test_isolation.h"

namespace orvane::user_data {
namespace {

const std::string kKey(kMapUsageDaysPreference);

class MapUsageStatsTest : public ::testing::Test {
 protected:
  std::filesystem::path file = orvane::testing::testHome() / "usage" / "prefs.json";
};

TEST_F(MapUsageStatsTest, CountsSurviveARestart) {
  {
    platform::Preferences prefs(file);
    MapUsageStats stats(prefs);
    stats.loadMapUsageStats();
    stats.addMapUsage("2024-05-01", "vr", 35);
    stats.addMapUsage("2024-05-01", "google/roadmap", 5);
    stats.saveMapUsageStats();
    EXPECT_FALSE(stats.usageChanged());
  }
  platform::Preferences prefs(file);
  EXPECT_EQ(prefs.getString(kKey), R"({"2024-05-01":{"google/roadmap":5,"vr":35}})");
  MapUsageStats stats(prefs);
  stats.addMapUsage("2024-05-01", "vr", 5);  // the recorder ran first
  stats.loadMapUsageStats();
  EXPECT_EQ(stats.mapUsageTally().at("2024-05-01").at("vr"), 40);
}

TEST_F(MapUsageStatsTest, LoadingNeitherMarksTheTableChangedNorWritesIt) {
  platform::Preferences prefs(file);
  prefs.setString(kKey, R"({"2024-05-01":{"vr":35}})");
  MapUsageStats stats(prefs);
  stats.loadMapUsageStats();
  EXPECT_FALSE(stats.usageChanged());
  prefs.setString(kKey, "changed elsewhere");
  stats.saveMapUsageStats();
  EXPECT_EQ(prefs.getString(kKey), "changed elsewhere") << "nothing changed since the load, so nothing is written";
}

TEST_F(MapUsageStatsTest, AnUnreadableStoredTableIsLoggedAndTheRunStartsEmpty) {
  platform::Preferences prefs(file);
  MapUsageStats stats(prefs);
  orvane::testing::LogCapture log;
  prefs.setString(kKey, "[1, 2]");
  stats.loadMapUsageStats();
  EXPECT_TRUE(log.lines().empty()) << "a list is no table, but no fault either";
  prefs.setString(kKey, "{\"2024-05-01\": {");
  stats.loadMapUsageStats();
  EXPECT_TRUE(log.contains("Map usage stats unreadable: the stored table is no JSON"));
  EXPECT_TRUE(stats.mapUsageTally().empty());
}

TEST_F(MapUsageStatsTest, AFailedWriteIsTriedAgainByTheNextSave) {
  // The store's folder is taken by a file, so the write cannot land.
  const std::filesystem::path folder = file.parent_path();
  std::filesystem::create_directories(folder.parent_path());
  std::ofstream(folder) << "in the way";
  orvane::testing::LogCapture log;
  {
    platform::Preferences prefs(file);
    MapUsageStats stats(prefs);
    stats.addMapUsage("2024-05-01", "vr", 35);
    stats.saveMapUsageStats();
    EXPECT_TRUE(stats.usageChanged());
    EXPECT_TRUE(log.contains("Map usage stats not saved: "));

    std::filesystem::remove(folder);
    std::filesystem::create_directories(folder);
    stats.saveMapUsageStats();
    EXPECT_FALSE(stats.usageChanged());
  }
  EXPECT_EQ(platform::Preferences(file).getString(kKey), R"({"2024-05-01":{"vr":35}})");
}

}  // namespace
}  // namespace orvane::user_data
