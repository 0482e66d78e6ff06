/*
 * Checks the reading of saved home records from JSON text, and two lookups, one for coach mark
 * topics and one for domestic imagery. Region names are stored under pairs of rounded numbers, so
 * decoding and lookup have to round alike through regionNameKey. The two readers treat bad text
 * differently: region names throw, while blocked hosts come back empty.
 */
#include "home/shell/core/saved_home_records.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "home/shell/core/coach_mark_topics.h"
#include "home/shell/core/domestic_imagery.h"

namespace orvane::home {
namespace {

// Of five entries two survive. An entry without a last value, one whose region is a number and one
// that is no object are skipped singly and do not spoil the rest of the list.
TEST(SavedHomeRecordsTest, RegionNamesAreKeyedByRangesRoundedDownToFourDecimals) {
  const auto table = decodeRegionNames(
      R"([{"first": 12.34567, "last": 98.76549, "region": "North"},
          {"first": -0.00001, "last": 1, "region": "Edge"},
          {"first": 1, "region": "no last"}, {"first": 1, "last": 2, "region": 3}, "junk"])");
  ASSERT_EQ(table.size(), 2u);
  const auto north = table.find({12.3456, 98.7654});
  ASSERT_NE(north, table.end());
  EXPECT_EQ(north->second, "North");
  // Rounding down, not toward zero: a value just below 0 falls to -0.0001.
  EXPECT_EQ(table.at(regionNameKey(-0.00001, 1)), "Edge");
  EXPECT_DOUBLE_EQ(regionNameKey(-0.00001, 1).first, -0.0001);
}

// Keys are compared exactly, since a difference in the last bit would miss the table entry.
// Rounding goes down for negatives too: -19.99625 is -199962.5 steps, which falls to -199963 and
// gives -19.9963. Near 1e12 neighbouring doubles lie about 0.00012 apart, wider than one step, so
// such values must come back unchanged.
TEST(SavedHomeRecordsTest, RegionKeysRoundDownOnceAndAKeyGivesItselfAgain) {
  const struct {
    double value;
    double key;
  } cases[] = {
      // value * 10^4 falls just below the whole step (2.9999999999999996).
      {0.0003, 0.0003},       {0.00029999, 0.0002},   {-19.9962, -19.9962}, {-19.99625, -19.9963},
      {52.52007, 52.52},      {52.5199999, 52.5199},  {-0.00001, -0.0001},  {0.0, 0.0},
      {9.0e11 + 0.25, 9.0e11 + 0.25}, {1.0e12 + 0.5, 1.0e12 + 0.5}, {1e300, 1e300}, {-1e300, -1e300},
  };
  for (const auto& c : cases) {
    const double key = regionNameKey(c.value, 0).first;
    EXPECT_EQ(key, c.key) << c.value;
    // Taking the key of a key must not slip one step further down, or a pair that was already
    // rounded would no longer find its entry.
    EXPECT_EQ(regionNameKey(key, 0).first, key) << c.value;
  }
  // Every value on four decimals between -20 and 20 is its own key.
  for (int step = -200000; step <= 200000; ++step) {
    const double value = step / 10000.0;
    ASSERT_EQ(regionNameKey(value, 0).first, value) << step;
  }
}

TEST(SavedHomeRecordsTest, RegionNamesThatAreNoListAreRefusedByName) {
  // Valid JSON that is not a list is refused just like text that does not parse. The failure after
  // the call is reached only when nothing was thrown.
  for (const char* text : {"{}", "not json", ""}) {
    try {
      decodeRegionNames(text);
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find("regions_v2"), std::string::npos);
    }
  }
}

// Only fresh.example is kept. The others are 30 days old, already in the known set, not a whole
// number, or a number written as text.
TEST(SavedHomeRecordsTest, BlockedHostsKeepOnlyFreshIntegerEntriesOfNewHosts) {
  constexpr std::int64_t day = 24LL * 60 * 60 * 1000;
  // A hundred days is 8,640,000,000 milliseconds, beyond 32 bits, so the stored times have to be
  // read as 64-bit integers.
  constexpr std::int64_t now = 100 * day;
  const std::string stored = R"({"fresh.example": )" + std::to_string(now - day) +
                             R"(, "stale.example": )" + std::to_string(now - 30 * day) +
                             R"(, "known.example": )" + std::to_string(now) +
                             R"(, "fraction.example": 1.5, "text.example": "12"})";
  const auto hosts = freshGeoBlockedHosts(stored, now, {"known.example"});
  ASSERT_EQ(hosts.size(), 1u);
  EXPECT_EQ(hosts.at("fresh.example"), now - day);
  EXPECT_TRUE(freshGeoBlockedHosts("", now, {}).empty());
  EXPECT_TRUE(freshGeoBlockedHosts("[1,2]", now, {}).empty());
  EXPECT_TRUE(freshGeoBlockedHosts("{broken", now, {}).empty());
}

TEST(CoachMarkTopicsTest, TopicsGiveTheirStepsAndUnknownIdsNothing) {
  const struct {
    const char* id;
    std::size_t steps;
  } cases[] = {{"date_time", 3}, {"map", 1}, {"pins", 1}, {"marker", 1}, {"map_layers", 1}};
  for (const auto& c : cases) {
    const CoachMarkTopic* topic = findCoachMarkTopic(c.id);
    ASSERT_NE(topic, nullptr) << c.id;
    EXPECT_EQ(topic->steps.size(), c.steps) << c.id;
  }
  EXPECT_EQ(findCoachMarkTopic("date_time")->steps.front(), CoachMarkStep::dateTimeOpen);
  EXPECT_EQ(findCoachMarkTopic("map_layers")->steps.front(), CoachMarkStep::mapLayers);
  EXPECT_EQ(findCoachMarkTopic("calendar"), nullptr);
}

// With amap and raster the style names the imagery, with google the source does, and with mapbox
// neither counts. So google with amapSatellite and baiduSatellite gives baidu. A style that is a
// plain map, such as amapStandard, gives nothing.
TEST(DomesticImageryTest, TheEngineDecidesWhichChoiceNamesTheImagery) {
  const struct {
    const char* engine;
    const char* style;
    const char* source;
    std::optional<DomesticImagery> imagery;
  } cases[] = {
      {"amap", "amapHybrid", "", DomesticImagery::amap},
      {"raster", "tencentSatellite", "baiduSatellite", DomesticImagery::tencent},
      {"google", "amapSatellite", "baiduSatellite", DomesticImagery::baidu},
      {"google", "amapSatellite", "googleSatellite", std::nullopt},
      {"mapbox", "amapSatellite", "baiduSatellite", std::nullopt},
      {"amap", "amapStandard", "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(domesticImageryShown(c.engine, c.style, c.source), c.imagery) << c.engine << " " << c.style;
  }
  EXPECT_EQ(blurryImageryZoom(DomesticImagery::baidu), 20);
  EXPECT_EQ(blurryImageryZoom(DomesticImagery::tencent), 19);
}

}  // namespace
}  // namespace orvane::home
