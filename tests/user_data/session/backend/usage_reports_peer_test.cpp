/*
 * Runs the usage reporter and the plan hotspot upload against a test backend and reads the stored
 * rows back. Ticks and addMapUsage fill a tally of seconds per day and map key, and an upload
 * sends the finished days and removes them from the tally. A separate first-seen record goes out
 * once, guarded by a flag in the preferences. The tests depend on the shared online flag, the
 * preferences and a fixed clock, which together decide what counts as finished and whether
 * anything is sent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_rest_client.h"
#include "common/net/online_flag.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/session/ports.h"
#include "user_data/session/usage_reports.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The rows of a class, sorted by their "day" (then by first-seen last).
std::vector<json> rowsOf(const std::string& className) {
  // Asks the backend directly, not through the reporter, so rows can be read even while the online
  // flag is off. The limit of 100 is well above the 14 rows the largest test expects.
  const common::BackendJson reply = common::decodeBackendResponse(
      runTask(common::BackendRestClient().sendBackendRequest("GET", common::backendClassUrl(className) + "?limit=100")));
  std::vector<json> rows;
  for (const auto& row : reply.at("results")) rows.push_back(json::parse(row.dump()));
  std::sort(rows.begin(), rows.end(), [](const json& a, const json& b) {
    // The tilde sorts after the digits and dashes of a date, so for equal days the plain key comes
    // first and the first-seen record last.
    return a.value("day", std::string()) + (a.contains("firstSeen") ? "~" : "") <
           b.value("day", std::string()) + (b.contains("firstSeen") ? "~" : "");
  });
  return rows;
}

std::string dayOf(int index) {
  // A day such as 2025-02-07 takes 10 characters plus the terminator, so 16 bytes are enough.
  char text[16];
  std::snprintf(text, sizeof text, "2025-02-%02d", index);
  return text;
}

class UsageReportsPeerTest : public testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    // Uploads send nothing while this flag is off, so it has to be on before a test body runs.
    common::onlineFlag().setValue(true);
  }
  // The flag is shared by the whole process, so it is put back to off for whatever test runs next.
  void TearDown() override { common::onlineFlag().setValue(false); }

  // Today is 2025-03-01 on the reporter's clock.
  MapUsageReporter reporter{platform::Preferences::instance(), {}, [] { return base::DateTime::local(2025, 3, 1, 9); }};
  // With a fixed map key the ticks are counted under google/hybrid, and the first locale tag is
  // the one expected as the record's locale.
  testing::ScopedPortFill<UsageReportPort> port{usageReportPort, [](UsageReportPort& reports) {
                                                  reports.mapUsageKey = [] { return std::string("google/hybrid"); };
                                                  reports.deviceLocaleTags = [] {
                                                    return std::vector<std::string>{"de-CH", "en-US"};
                                                  };
                                                }};
};

TEST_F(UsageReportsPeerTest, TheFirstRunSendsOnlyTheFirstSeenRecord) {
  reporter.startMapUsageStats();
  reporter.onMapUsageLifecycleChanged(platform::services::AppLifecycleState::resumed);
  reporter.tickMapUsage();
  reporter.tickMapUsage();
  // Two ticks give 10 seconds, so one tick adds 5.
  ASSERT_EQ(reporter.stats().mapUsageTally().at("2025-03-01").at("google/hybrid"), 10);
  runTask(reporter.uploadMapUsageStats());
  std::vector<json> rows = rowsOf("MapUsageDaily");
  ASSERT_EQ(rows.size(), 1u);
  json first = rows.front();
  EXPECT_EQ(first["day"], "2025-03-01");
  EXPECT_EQ(first["firstSeen"], true);
  // The 10 seconds already counted today are not in this record: it only announces the
  // installation, with empty usage and a total of 0.
  EXPECT_EQ(first["totalSeconds"], 0);
  EXPECT_EQ(first["usage"], json::object());
  EXPECT_EQ(first["platform"], "macos");
  EXPECT_EQ(first["dist"], "direct");
  EXPECT_EQ(first["locale"], "de-CH");
  EXPECT_EQ(first["deviceLocales"], json::array({"de-CH", "en-US"}));
  EXPECT_EQ(first["appLocale"], "de");
  EXPECT_EQ(first["appLocaleChoice"], "system");
  const std::string statsId = first["statsId"];
  // The id is 24 lower-case hexadecimal digits, checked by length and alphabet because its value
  // is not known beforehand.
  EXPECT_EQ(statsId.size(), 24u);
  EXPECT_EQ(statsId.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(platform::Preferences::instance().getBool(kMapUsageFirstSeenSentKey), true);
  // Today's seconds wait for a later day; the first-seen record is not sent twice.
  runTask(reporter.uploadMapUsageStats());
  EXPECT_EQ(rowsOf("MapUsageDaily").size(), 1u);
  EXPECT_TRUE(reporter.stats().mapUsageTally().contains("2025-03-01"));
}

TEST_F(UsageReportsPeerTest, OnlyTheFourteenNewestFinishedDaysAreSentOldestFirst) {
  // Marking the first-seen record as sent keeps it out of the row counts below.
  platform::Preferences::instance().setBool(kMapUsageFirstSeenSentKey, true);
  for (int day = 1; day <= 20; ++day) reporter.stats().addMapUsage(dayOf(day), "raster/osmStandard", day * 5);
  // An empty day is dropped without a record.
  json stored = json::parse(R"({"2025-02-28": {}})");
  platform::Preferences::instance().setString(std::string(kMapUsageDaysPreference), stored.dump());
  // Loading adds the stored day to the twenty already in memory. If it replaced them, there would
  // be no rows for days 7 to 20.
  reporter.stats().loadMapUsageStats();
  reporter.stats().addMapUsage("2025-03-01", "vr", 5);
  runTask(reporter.uploadMapUsageStats());
  std::vector<json> rows = rowsOf("MapUsageDaily");
  // Twenty days with usage minus the fourteen that are kept leaves six to drop. The empty 28
  // February is newer than all of them but takes none of the fourteen places.
  ASSERT_EQ(rows.size(), 14u);
  EXPECT_EQ(rows.front()["day"], dayOf(7)) << "days 1 to 6 were dropped unsent";
  EXPECT_EQ(rows.back()["day"], dayOf(20));
  // Day 20 was given 20 * 5 = 100 seconds under one key, so the usage entry and the total agree.
  EXPECT_EQ(rows.back()["usage"], json({{"raster/osmStandard", 100}}));
  EXPECT_EQ(rows.back()["totalSeconds"], 100);
  // Only today is left, and the table is stored without the sent days.
  EXPECT_EQ(reporter.stats().mapUsageTally().size(), 1u);
  EXPECT_TRUE(reporter.stats().mapUsageTally().contains("2025-03-01"));
  const json saved = json::parse(platform::Preferences::instance().getString(std::string(kMapUsageDaysPreference)).value());
  EXPECT_EQ(saved, json({{"2025-03-01", {{"vr", 5}}}}));
}

TEST_F(UsageReportsPeerTest, ARejectedDayStaysForTheNextUploadAndOfflineSendsNothing) {
  platform::Preferences::instance().setBool(kMapUsageFirstSeenSentKey, true);
  reporter.stats().addMapUsage("2025-02-27", "google/hybrid", 5);
  reporter.stats().addMapUsage("2025-02-28", "google/hybrid", 10);
  common::onlineFlag().setValue(false);
  runTask(reporter.uploadMapUsageStats());
  EXPECT_TRUE(rowsOf("MapUsageDaily").empty());

  common::onlineFlag().setValue(true);
  // The valid key is kept so that the last part of the test can put it back and show that the same
  // days go through.
  const std::string key = platform::Preferences::instance().getString("backend.rest_key").value();
  platform::Preferences::instance().setString("backend.rest_key", "wrong");
  testing::LogCapture log;
  runTask(reporter.uploadMapUsageStats());
  EXPECT_TRUE(log.contains("Map usage stats HTTP 403: ")) << "the backend refuses a wrong key";
  // A refused upload must leave both days in the tally, because an entry removed before the
  // backend accepts it would be lost.
  EXPECT_EQ(reporter.stats().mapUsageTally().size(), 2u);

  platform::Preferences::instance().setString("backend.rest_key", key);
  runTask(reporter.uploadMapUsageStats());
  // Both days arrive once, which also shows that neither the offline nor the refused attempt left
  // a row behind.
  EXPECT_EQ(rowsOf("MapUsageDaily").size(), 2u);
  EXPECT_TRUE(reporter.stats().mapUsageTally().empty());
}

TEST_F(UsageReportsPeerTest, SavedPlansLeaveAHotspotWithTheirPoints) {
  const json plan = json::parse(R"({"tools": {"lat1": 46.5, "lng1": 7.9, "lat2": 46.55, "lng2": 7.98,
                                              "focalLength": 85, "sceneHeight": 12.34},
                                    "ephemeris": {"autoUpdateTime": true, "currentTime": 1718000000000}})");
  runTask(savePlanHotspot(plan));
  json without = plan;
  without["tools"].erase("lat2");
  // This save completes without an error but must add no row, so the count below stays at one.
  runTask(savePlanHotspot(without));
  std::vector<json> rows = rowsOf("PlanHotspot");
  ASSERT_EQ(rows.size(), 1u) << "a plan without its scene point leaves none";
  json row = rows.front();
  EXPECT_EQ(row["camera_location"], json({{"__type", "GeoPoint"}, {"latitude", 46.5}, {"longitude", 7.9}}));
  EXPECT_EQ(row["scene_location_lat"], 46.55);
  // The focal length of 85 is passed on unchanged under this name.
  EXPECT_EQ(row["angle_of_view"], 85);
  // Heights are rounded to one decimal, so 12.34 becomes 12.3.
  EXPECT_EQ(row["scene_height"], 12.3);
  EXPECT_EQ(row["app"], "Orvane Zuzur");
  EXPECT_FALSE(row.contains("plan_time")) << "the plan follows the clock";
  // The id in the row is the one kept in the preferences after the save.
  EXPECT_EQ(row["unique_id"], platform::Preferences::instance().getString(kHotspotUniqueIdKey).value());
}

}  // namespace
}  // namespace orvane::user_data
