/*
 * Checks how request counts are keyed by day, summed over billing periods, exchanged between
 * devices and measured against free limits. Counts are held per provider under day keys; the
 * summary reads those keys back as dates, while the records for other devices carry the same data
 * as JSON and are filtered on reading. The alert part takes its limits from the provider catalogue
 * and turns a used count into a level, then a message key. Dates are passed in as arguments, so
 * the results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/engines/providers/core/provider_usage.h"
#include "map/engines/providers/core/provider_usage_alerts.h"

namespace orvane::map {
namespace {

using base::CalendarDate;

// Writing pads the fields to four, two and two digits, so the text order of keys is also their
// date order. Reading is more lenient and takes 2024-3-7, but refuses a fourth field, an empty
// field, a trailing space and a number too large to hold.
TEST(ProviderUsage, DayKeysReadBackOnlyThreeDecimalFields) {
  EXPECT_EQ(usageDayKey({2024, 3, 7}), "2024-03-07");
  EXPECT_EQ(usageDayKey({987, 12, 31}), "0987-12-31");
  EXPECT_EQ(usageMonthKey("2024-03-07"), "2024-03");
  EXPECT_EQ(parseUsageDayKey("2024-03-07"), (CalendarDate{2024, 3, 7}));
  EXPECT_EQ(parseUsageDayKey("2024-3-7"), (CalendarDate{2024, 3, 7}));
  for (const char* bad : {"", "2024-03", "2024-03-07-01", "2024--07", "2024-03-x", "a-b-c", "2024-03-07 ", "-",
                          "99999999999999999999-01-01"}) {
    EXPECT_FALSE(parseUsageDayKey(bad).has_value()) << bad;
  }
}

// The zone decides when a provider's day turns over. Google services use Pacific time and others
// UTC; google_maps_js has no zone even though it has a limit entry below.
TEST(ProviderUsage, BillingZonesFollowTheProvidersTable) {
  for (const char* id : {"google_geocoding", "google_elevation", "google_timezone", "google_streetview", "google_3d_tiles"}) {
    EXPECT_EQ(usageBillingTimeZone(id), "America/Los_Angeles") << id;
  }
  for (const char* id : {"mapbox_geocoding", "locationiq", "opentopodata", "gpxz"}) {
    EXPECT_EQ(usageBillingTimeZone(id), "UTC") << id;
  }
  for (const char* id : {"kakao_maps", "timezonedb", "google_maps_js", ""}) {
    EXPECT_FALSE(usageBillingTimeZone(id).has_value()) << id;
  }
}

// A date before the start day belongs to the period begun in the month before: 10 March with start
// day 15 gives 15 February, and 5 January reaches back to December of the previous year. The clamp
// to 28 keeps the start day valid in every month.
TEST(ProviderUsage, BillingPeriodStartsOnTheMonthStartDay) {
  struct Case {
    CalendarDate date;
    int startDay;
    CalendarDate start;
  };
  for (const Case& c : std::vector<Case>{
           {{2024, 3, 10}, 15, {2024, 2, 15}},
           {{2024, 3, 15}, 15, {2024, 3, 15}},
           {{2024, 1, 5}, 15, {2023, 12, 15}},
           {{2024, 3, 1}, 1, {2024, 3, 1}},
           {{2024, 3, 27}, 31, {2024, 2, 28}},  // clamped to 28
           {{2024, 3, 1}, 0, {2024, 3, 1}},     // clamped to 1
       }) {
    EXPECT_EQ(billingPeriodStart(c.date, c.startDay), c.start) << c.date.isoText() << " " << c.startDay;
  }
}

// The two maps add up: 20 March holds 3 + 100 = 103. The entry of 14 March falls before the
// billing start but inside the month, which gives 103 + 5 = 108.
TEST(ProviderUsage, SummarySumsEveryMapByPeriod) {
  const UsageDays own{{"2024-03-20", 3}, {"2024-03-14", 5}, {"2024-02-20", 7}, {"2023-03-21", 11},
                      {"2023-03-20", 13}, {"broken", 17}};
  const UsageDays other{{"2024-03-20", 100}};
  const ProviderUsageSummary sum = summarizeUsage({&own, &other}, {2024, 3, 20}, 15);
  EXPECT_EQ(sum.today, 103);
  EXPECT_EQ(sum.billingPeriod, 103);         // from 15 March
  EXPECT_EQ(sum.calendarMonth, 108);         // from 1 March
  EXPECT_EQ(sum.lastYear, 103 + 5 + 7 + 11);  // from 2023-03-21 (365 days)
  // The total also takes in the key that is no date, since it needs no period; the dated sums
  // leave its 17 out.
  EXPECT_EQ(sum.total, 103 + 5 + 7 + 11 + 13 + 17);
  EXPECT_EQ(summarizeUsage({}, {2024, 3, 20}, 1), ProviderUsageSummary{});
}

// Adding also prunes: entries older than 400 days before the given day go, while one exactly 400
// days old stays. Keys that cannot be read as dates are kept.
TEST(ProviderUsage, CountsAboveZeroAreAddedAndOldDaysForgotten) {
  UsageDays days{{"2023-02-14", 1}, {"2023-02-15", 2}, {"junk", 4}};
  const CalendarDate today{2024, 3, 20};  // 400 days back: 2023-02-14
  addUsage(days, "2024-03-20", 0, today);
  addUsage(days, "2024-03-20", -3, today);
  EXPECT_EQ(days.size(), 3u);
  addUsage(days, "2024-03-20", 2, today);
  addUsage(days, "2024-03-20", 1, today);
  EXPECT_EQ(days, (UsageDays{{"2023-02-14", 1}, {"2023-02-15", 2}, {"junk", 4}, {"2024-03-20", 3}}));
  // One day later the limit moves to 2023-02-15, so the entry of the 14th is dropped and the 15th
  // now sits on the edge.
  addUsage(days, "2024-03-21", 1, today.addDays(1));
  EXPECT_FALSE(days.contains("2023-02-14"));
  EXPECT_TRUE(days.contains("2023-02-15"));
  EXPECT_TRUE(days.contains("junk"));
}

// Reading accepts a whole number written as text, such as "12", and drops zero, negative,
// fractional and other values. A provider left with no counts disappears as well.
TEST(ProviderUsage, RecordsOfOtherDevicesKeepOnlyPositiveCounts) {
  const ProviderUsage usage{{"gpxz", {{"2024-03-01", 4}}}, {"mapbox_geocoding", {{"2024-03-02", 9}}}};
  EXPECT_EQ(readUsageRecord(usageRecordJson(usage)), usage);
  EXPECT_EQ(readUsageJson(usageJson(usage)), usage);
  EXPECT_EQ(readUsageRecord(R"({"v":1,"usage":{"gpxz":{"a":"12","b":0,"c":-1,"d":1.5,"e":"x"},"ign":{"z":0},"x":3}})"),
            (ProviderUsage{{"gpxz", {{"a", 12}}}}));
  // A well-formed record whose counts are all dropped reads as empty usage, which differs from the
  // absent result for a broken record.
  EXPECT_EQ(readUsageRecord(R"({"v":1,"usage":{"gpxz":{"a":0}}})"), ProviderUsage{});
  for (const char* broken : {"", "[]", "{", R"({"v":1})", R"({"usage":[]})", "null"}) {
    EXPECT_FALSE(readUsageRecord(broken).has_value()) << broken;
  }
  EXPECT_EQ(usageRecordSid("ab12"), "cred_usage:ab12");
  EXPECT_EQ(usageRecordDevice("cred_usage:ab12"), "ab12");
  EXPECT_FALSE(usageRecordDevice("cred_usage:").has_value());
  EXPECT_FALSE(usageRecordDevice("app").has_value());
}

// This device's own entry is removed so that its counts are not added twice, and a device with no
// counts left is removed too. Flattening joins device, provider and day with slashes.
TEST(ProviderUsage, RemoteUsageNeverHoldsThisDeviceOrEmptyEntries) {
  const DeviceUsage cleaned = cleanedRemoteUsage(
      {{"me", {{"gpxz", {{"2024-03-01", 1}}}}}, {"empty", {{"gpxz", {}}}}, {"other", {{"gpxz", {{"2024-03-01", 2}}}}}},
      "me");
  EXPECT_EQ(flattenUsageByDevice(cleaned), (std::map<std::string, std::int64_t>{{"other/gpxz/2024-03-01", 2}}));
}

// Entries come in catalogue order, and a provider has a daily or a monthly limit according to its
// free request field.
TEST(ProviderUsageAlerts, LimitEntriesFollowTheCatalogue) {
  struct Row {
    std::string id;
    bool daily;
    std::int64_t limit;
  };
  const std::vector<Row> expected{
      {"google_geocoding", false, 10000}, {"mapbox_geocoding", false, 100000}, {"locationiq", true, 5000},
      {"google_3d_tiles", false, 1000},   {"cesium_ion", false, 1000},         {"google_elevation", false, 5000},
      {"gpxz", true, 100},                {"opentopodata", true, 1000},        {"google_maps_js", false, 10000},
      {"google_streetview", false, 5000}, {"google_timezone", false, 10000}};
  const std::vector<UsageLimitEntry> entries = usageLimitEntries();
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].provider->id, expected[i].id) << i;
    EXPECT_EQ(entries[i].daily, expected[i].daily) << expected[i].id;
    EXPECT_EQ(entries[i].limit, expected[i].limit) << expected[i].id;
  }
}

// The level is the highest of 80, 90 and 100 percent reached, without rounding up: 7999 of 10000
// is still 0. A limit of 0 gives level 0.
TEST(ProviderUsageAlerts, LevelsAndMessagesByPeriod) {
  struct Row {
    std::int64_t used;
    std::int64_t limit;
    int level;
  };
  for (const Row& r : std::vector<Row>{{79, 100, 0}, {80, 100, 80}, {89, 100, 80}, {90, 100, 90}, {95, 100, 90},
                                       {99, 100, 90}, {100, 100, 100}, {250, 100, 100}, {7999, 10000, 0},
                                       {8000, 10000, 80}, {5, 0, 0}}) {
    EXPECT_EQ(usageAlertLevel(r.used, r.limit), r.level) << r.used << "/" << r.limit;
  }
  const auto key = [](bool daily, int level) {
    return std::string(usageAlertMessageKey({.level = level, .daily = daily}));
  };
  EXPECT_EQ(key(true, 100), "cred_usage_alert_daily_limit");
  EXPECT_EQ(key(true, 80), "cred_usage_alert_daily_near");
  EXPECT_EQ(key(true, 90), "cred_usage_alert_daily_near");
  EXPECT_EQ(key(false, 100), "cred_usage_alert_limit");
  EXPECT_EQ(key(false, 90), "cred_usage_alert_near");
}

// Unlike usage counts, a level written as text is dropped here. Absent or broken input gives an
// empty map rather than an error.
TEST(ProviderUsageAlerts, StoredLevelsKeepOnlyIntegerMembers) {
  EXPECT_EQ(readUsageAlertLevels(std::nullopt), (std::map<std::string, int>{}));
  EXPECT_EQ(readUsageAlertLevels(R"({"2024-03/gpxz":80,"a":"90","b":1.5,"c":null,"d":100})"),
            (std::map<std::string, int>{{"2024-03/gpxz", 80}, {"d", 100}}));
  for (const char* broken : {"", "[1]", "{", "80"}) EXPECT_TRUE(readUsageAlertLevels(broken).empty()) << broken;
  const std::map<std::string, int> levels{{"x", 90}};
  EXPECT_EQ(readUsageAlertLevels(usageAlertLevelsJson(levels)), levels);
}

}  // namespace
}  // namespace orvane::map
