/*
 * Checks the station data stored with a measurement (position, bearing and elevation) and further
 * rules for the session history. A station is read leniently: a value of the wrong type is treated
 * as not set, and no exception is expected. The history is stricter, since wrongly typed session
 * data empties it as a whole. The history tests also cover replacing a session by id and times
 * that don't fit the millisecond field.
 */
#include "planning/measure/core/measure_station.h"

#include <gtest/gtest.h>

#include "planning/measure/core/measure_session.h"

namespace orvane::planning {
namespace {

using nlohmann::json;

TEST(MeasureStationTest, StoredFormWritesOnlyWhatIsSet) {
  EXPECT_EQ(stationToJson({}), json::object());
  const MeasureStation full{.position = common::GeoPoint{47.5, 8.25}, .bearing = 12.5, .elevation = -3,
                            .groundElevation = 400};
  // The ground elevation of 400 is set but must not appear in the stored form.
  EXPECT_EQ(stationToJson(full), json({{"lat", 47.5}, {"lng", 8.25}, {"bearing", 12.5}, {"elevation", -3.0}}));
  EXPECT_EQ(stationToJson({.bearing = 90}), json({{"bearing", 90.0}}));
}

TEST(MeasureStationTest, ReadingTakesNumbersOnlyAndNeedsBothCoordinates) {
  const struct {
    json stored;
    std::optional<common::GeoPoint> position;
    std::optional<double> bearing;
    std::optional<double> elevation;
  } cases[] = {
      {{{"lat", 47}, {"lng", 8}, {"bearing", 10}, {"elevation", 2.5}}, common::GeoPoint{47, 8}, 10, 2.5},
      {{{"lat", 47.0}}, std::nullopt, std::nullopt, std::nullopt},
      {{{"lat", "47"}, {"lng", 8}}, std::nullopt, std::nullopt, std::nullopt},
      {{{"bearing", "north"}, {"elevation", true}}, std::nullopt, std::nullopt, std::nullopt},
      {{{"bearing", 359.9}, {"other", 1}}, std::nullopt, 359.9, std::nullopt},
      {json::array({1, 2}), std::nullopt, std::nullopt, std::nullopt},
      {nullptr, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // Latitude without longitude gives no position, and text such as "47" is not converted to a
    // number. An array or null in place of the object gives a station with nothing set.
    const MeasureStation station = readMeasureStation(c.stored);
    EXPECT_EQ(station.position.has_value(), c.position.has_value()) << c.stored.dump();
    // The guard avoids dereferencing an empty optional, since a failed EXPECT above doesn't end
    // the test.
    if (station.position && c.position) EXPECT_TRUE(*station.position == *c.position) << c.stored.dump();
    EXPECT_EQ(station.bearing, c.bearing) << c.stored.dump();
    EXPECT_EQ(station.elevation, c.elevation) << c.stored.dump();
    EXPECT_FALSE(station.groundElevation);
  }
}

TEST(MeasureStationTest, CompleteNeedsPositionBearingAndElevation) {
  MeasureStation station{.position = common::GeoPoint{1, 2}, .bearing = 3, .elevation = 4};
  // Complete although the ground elevation is unset, so that field is not required.
  EXPECT_TRUE(isStationComplete(station));
  station.elevation.reset();
  EXPECT_FALSE(isStationComplete(station));
  EXPECT_FALSE(isStationComplete({.bearing = 3, .elevation = 4}));
}

TEST(MeasureHistoryTextTest, UnreadableEntriesAreSkippedAndTheNewestComesFirst) {
  const std::string stored =
      R"([{"id":"1","name":"Tower","at":1700000000000,"data":{"stations":[]}},{"name":"no id"},5,)"
      R"({"id":"2"}])";
  // The entry without an id and the bare 5 are skipped while their neighbours survive. "Tower"
  // comes first because the entry with id "2" has no time and counts as 0.
  const std::vector<MeasureSession> sessions = readMeasureHistory(stored).sessions;
  ASSERT_EQ(sessions.size(), 2u);
  EXPECT_EQ(sessions[0].name, "Tower");
  EXPECT_EQ(sessions[0].timeMs, 1700000000000);
  EXPECT_EQ(sessions[1].data, json::object());
  EXPECT_TRUE(readMeasureHistory("{\"id\":\"1\"}").sessions.empty());
  EXPECT_TRUE(readMeasureHistory("not json").sessions.empty());
  // Two hundred opening brackets that never close are a parse failure, which must end in an empty
  // history and not in an exception.
  EXPECT_TRUE(readMeasureHistory(std::string(200, '[')).sessions.empty());
  EXPECT_TRUE(readMeasureHistory(R"([{"id":"1"},{"id":"2","data":"not an object"}])").sessions.empty())
      << "data of the wrong type puts the whole history in doubt";

  std::vector<MeasureSession> history;
  // No times are set here, so the order comes from insertion alone: after 45 saves the list runs
  // from "44" down to "5".
  for (int i = 0; i < 45; ++i) history = withSessionFirst(history, {.id = std::to_string(i)});
  ASSERT_EQ(history.size(), kMeasureHistoryLimit);
  EXPECT_EQ(history.front().id, "44");
  // "30" is still in the list, so saving it again replaces the old entry and moves it to the
  // front.
  history = withSessionFirst(history, {.id = "30", .name = "again"});
  EXPECT_EQ(history.size(), kMeasureHistoryLimit);
  EXPECT_EQ(history.front().name, "again");
  // The size alone would not reveal a leftover duplicate, because trimming would bring the list
  // back to the limit anyway.
  EXPECT_EQ(std::count_if(history.begin(), history.end(), [](const auto& s) { return s.id == "30"; }), 1);
  EXPECT_EQ(readMeasureHistory(writeMeasureHistory(history)).sessions.size(), kMeasureHistoryLimit);
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

// Both 1.77e20 and 18446744073709551615 exceed the largest signed 64-bit value, about 9.22e18, and
// read as 0. A fraction is cut off, so 1770000000000.9 loses its .9. A negative time is kept as it
// is, which places -5 behind the entries at 0.
TEST(MeasureHistoryTextTest, ATimeBeyondTheMillisecondRangeCountsAsNone) {
  // Read back newest first: c, then a and b at the epoch in stored order, then d.
  const std::vector<MeasureSession> sessions = readMeasureHistory(
      R"([{"id":"a","at":1.77e20},{"id":"b","at":18446744073709551615},{"id":"c","at":1770000000000.9},)"
      R"({"id":"d","at":-5}])").sessions;
  ASSERT_EQ(sessions.size(), 4u);
  EXPECT_EQ(sessions[0].id, "c");
  EXPECT_EQ(sessions[0].timeMs, 1770000000000);
  EXPECT_EQ(sessions[1].id, "a");
  EXPECT_EQ(sessions[1].timeMs, 0);
  EXPECT_EQ(sessions[2].id, "b");
  EXPECT_EQ(sessions[2].timeMs, 0);
  EXPECT_EQ(sessions[3].id, "d");
  EXPECT_EQ(sessions[3].timeMs, -5);
}

}  // namespace
}  // namespace orvane::planning
