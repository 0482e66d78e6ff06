#include "user_data/map_usage/core/map_usage_tally.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::user_data {
namespace {

using Limits = std::numeric_limits<std::int64_t>;

TEST(MapUsageTallyTest, StoredEntriesOfAnotherShapeAreSkipped) {
  MapUsageTally days;
  mergeStoredMapUsageText(days, R"({
    "2024-05-01": {"vr": 35, "google/satellite": 12.9, "bad": "10", "null": null, "list": [1]},
    "2024-05-02": 40,
    "2024-05-03": {"raster/topo": -5}
  })");
  EXPECT_EQ(days, (MapUsageTally{{"2024-05-01", {{"vr", 35}, {"google/satellite", 12}}},
                                {"2024-05-03", {{"raster/topo", -5}}}}));
}

TEST(MapUsageTallyTest, StoredCountsAddToTheCountsInMemory) {
  MapUsageTally days;
  addMapUsage(days, "2024-05-01", "vr", 5);
  mergeStoredMapUsageText(days, R"({"2024-05-01": {"vr": 35, "raster/osm": 10}})");
  EXPECT_EQ(days, (MapUsageTally{{"2024-05-01", {{"vr", 40}, {"raster/osm", 10}}}}));
  mergeStoredMapUsageText(days, storedMapUsageText(days));
  EXPECT_EQ(days.at("2024-05-01").at("vr"), 80) << "the written text reads back as the same table";
}

TEST(MapUsageTallyTest, AStoredDayMergesItsNumbersAndAddsToWhatIsThere) {
  MapUsageTally tally;
  const nlohmann::json day = nlohmann::json::parse(R"({"vr": 35, "google/hybrid": "10"})");
  mergeStoredMapUsage(tally, "2024-05-01", day);
  EXPECT_EQ(tally, (MapUsageTally{{"2024-05-01", {{"vr", 35}}}})) << "the text count is skipped";
  mergeStoredMapUsage(tally, "2024-05-01", day);
  EXPECT_EQ(tally.at("2024-05-01").at("vr"), 70) << "merging the same day and key again adds";
  for (const nlohmann::json& other : {nlohmann::json(40), nlohmann::json::array({1}), nlohmann::json("x")}) {
    mergeStoredMapUsage(tally, "2024-05-02", other);
  }
  EXPECT_FALSE(tally.contains("2024-05-02")) << "a day that is no object adds nothing";
  EXPECT_EQ(&addMapUsage(tally, "2024-05-03", "vr", 5), &tally);
  EXPECT_EQ(tally.at("2024-05-03").at("vr"), 5);
}

TEST(MapUsageTallyTest, TextsWithoutAnObjectAddNothing) {
  for (const char* text : {"[1, 2]", "3", "\"x\"", "null", "{}"}) {
    MapUsageTally days;
    EXPECT_NO_THROW(mergeStoredMapUsageText(days, text)) << text;
    EXPECT_TRUE(days.empty()) << text;
  }
}

TEST(MapUsageTallyTest, UnreadableTextsAreRefusedWithTheReason) {
  MapUsageTally days{{"2024-01-01", {{"vr", 1}}}};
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
      mergeStoredMapUsageText(days, c.text);
      ADD_FAILURE() << "accepted " << c.text.substr(0, 20);
    } catch (const MapUsageReadError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
  EXPECT_EQ(days, (MapUsageTally{{"2024-01-01", {{"vr", 1}}}})) << "a refused text adds nothing";
}

TEST(MapUsageTallyTest, HugeCountsStayAtTheIntegerBounds) {
  MapUsageTally days;
  mergeStoredMapUsageText(days, R"({"d": {"a": 1e300, "b": -1e300, "c": 18446744073709551615, "e": 9.3e18}})");
  EXPECT_EQ(days.at("d"), (MapUsageTally::mapped_type{
                              {"a", Limits::max()}, {"b", Limits::min()}, {"c", Limits::max()}, {"e", Limits::max()}}));
  addMapUsage(days, "d", "a", 5);
  EXPECT_EQ(days.at("d").at("a"), Limits::max());
}

}  // namespace
}  // namespace orvane::user_data
