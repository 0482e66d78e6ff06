#include "user_data/map_usage/core/map_usage_days.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::user_data {
namespace {

using Limits = std::numeric_limits<std::int64_t>;

TEST(MapUsageDaysTest, StoredEntriesOfAnotherShapeAreSkipped) {
  MapUsageDays days;
  mergeStoredMapUsage(days, R"({
    "2024-05-01": {"vr": 35, "google/satellite": 12.9, "bad": "10", "null": null, "list": [1]},
    "2024-05-02": 40,
    "2024-05-03": {"raster/topo": -5}
  })");
  EXPECT_EQ(days, (MapUsageDays{{"2024-05-01", {{"vr", 35}, {"google/satellite", 12}}},
                                {"2024-05-03", {{"raster/topo", -5}}}}));
}

TEST(MapUsageDaysTest, StoredCountsAddToTheCountsInMemory) {
  MapUsageDays days;
  addMapUsageSeconds(days, "2024-05-01", "vr", 5);
  mergeStoredMapUsage(days, R"({"2024-05-01": {"vr": 35, "raster/osm": 10}})");
  EXPECT_EQ(days, (MapUsageDays{{"2024-05-01", {{"vr", 40}, {"raster/osm", 10}}}}));
  mergeStoredMapUsage(days, storedMapUsageText(days));
  EXPECT_EQ(days.at("2024-05-01").at("vr"), 80) << "the written text reads back as the same table";
}

TEST(MapUsageDaysTest, TextsWithoutAnObjectAddNothing) {
  for (const char* text : {"[1, 2]", "3", "\"x\"", "null", "{}"}) {
    MapUsageDays days;
    EXPECT_NO_THROW(mergeStoredMapUsage(days, text)) << text;
    EXPECT_TRUE(days.empty()) << text;
  }
}

TEST(MapUsageDaysTest, UnreadableTextsAreRefusedWithTheReason) {
  MapUsageDays days{{"2024-01-01", {{"vr", 1}}}};
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {"{\"2024-05-01\": {\"vr\": 3", "no JSON"},
      {"not json", "no JSON"},
      {"{\"d\": {\"a\": 1e400}}", "no JSON"},  // beyond a double
      {std::string(500, '[') + std::string(500, ']'), "nests deeper"},
  };
  for (const auto& c : cases) {
    try {
      mergeStoredMapUsage(days, c.text);
      ADD_FAILURE() << "accepted " << c.text.substr(0, 20);
    } catch (const MapUsageReadError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
  EXPECT_EQ(days, (MapUsageDays{{"2024-01-01", {{"vr", 1}}}})) << "a refused text adds nothing";
}

TEST(MapUsageDaysTest, HugeCountsStayAtTheIntegerBounds) {
  MapUsageDays days;
  mergeStoredMapUsage(days, R"({"d": {"a": 1e300, "b": -1e300, "c": 18446744073709551615, "e": 9.3e18}})");
  EXPECT_EQ(days.at("d"), (MapUsageDays::mapped_type{
                              {"a", Limits::max()}, {"b", Limits::min()}, {"c", Limits::max()}, {"e", Limits::max()}}));
  addMapUsageSeconds(days, "d", "a", 5);
  EXPECT_EQ(days.at("d").at("a"), Limits::max());
}

}  // namespace
}  // namespace orvane::user_data
