/*
 * Checks the readers of the NOAA CO-OPS answers, from predictions and high and low waters to the
 * latest level, datums and station list, together with the date and time texts used with them.
 * Each reader takes parsed JSON and leaves out elements it cannot use. The last test runs all five
 * through one table: an empty object reads as nothing, while an answer of the wrong shape throws
 * TideReadError with the reader's name in front.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "weather/tides/core/noaa_tide_reader.h"
#include "weather/tides/core/tide_read_error.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using nlohmann::json;

TEST(NoaaTimes, DatesAndReplyTimes) {
  EXPECT_EQ(formatNoaaDate(DateTime::utc(2024, 2, 29, 0, 30)), "20240229");
  // The year is padded to four digits, so 987 gives 0987 and the text keeps its eight characters.
  EXPECT_EQ(formatNoaaDate(DateTime::utc(987, 12, 31, 23, 59)), "09871231");
  // A local date-time counts by its UTC date.
  EXPECT_EQ(formatNoaaDate(DateTime::utc(2024, 3, 1, 0, 30).toLocal()), "20240301");

  // Reply times carry minutes and no zone. Blanks around them are ignored, but a text with seconds
  // reads as nothing.
  const struct {
    const char* text;
    std::optional<DateTime> expected;
  } cases[] = {
      {"2024-06-01 13:06", DateTime::utc(2024, 6, 1, 13, 6)},
      {"  2024-06-01 13:06 ", DateTime::utc(2024, 6, 1, 13, 6)},
      {"2024-12-31 23:59", DateTime::utc(2024, 12, 31, 23, 59)},
      {"", std::nullopt},
      {"2024-06-01", std::nullopt},  // no clock time: "T:00Z" is no instant
      {"2024-06-01 13:06:30", std::nullopt},
      {"yesterday", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = parseNoaaTime(c.text);
    EXPECT_EQ(parsed, c.expected) << c.text;
    // The UTC flag is checked apart from the value, and only when there is one, since an empty
    // optional must not be dereferenced.
    if (parsed) EXPECT_TRUE(parsed->isUtc()) << c.text;
  }
}

TEST(NoaaPredictions, PointsInReplyOrderSkippingUnreadableElements) {
  const json answer = json::parse(R"({"predictions": [
      {"t": "2024-06-01 01:00", "v": "1.234"},
      {"t": "2024-06-01 00:00", "v": 0.5},
      {"t": "2024-06-01 02:00", "v": ""},
      {"t": "2024-06-01 03:00"},
      {"v": "1.0"},
      {"t": "bad", "v": "1.0"},
      {"t": "2024-06-01 04:00", "v": "x1"},
      {"t": "2024-06-01 05:00", "v": "-0.25"}]})");
  // Three of the eight elements remain. The height may be a text or a number, and 01:00 stays
  // ahead of 00:00 because the points are not sorted.
  EXPECT_EQ(readNoaaPredictions(answer), (std::vector<TidePoint>{{DateTime::utc(2024, 6, 1, 1), 1.234},
                                                                 {DateTime::utc(2024, 6, 1, 0), 0.5},
                                                                 {DateTime::utc(2024, 6, 1, 5), -0.25}}));
}

TEST(NoaaHighLow, TypeHMarksHighWaters) {
  const json answer = json::parse(R"({"predictions": [
      {"t": "2024-06-01 03:12", "v": "2.1", "type": "H"},
      {"t": "2024-06-01 09:30", "v": "0.1", "type": "L"},
      {"t": "2024-06-01 15:40", "v": "1.9"},
      {"t": "2024-06-01 21:50", "v": "0.3", "type": "LL"},
      {"t": "2024-06-02 04:00", "v": "", "type": "H"}]})");
  // An element without a type counts as high, while one with a type other than H, here L or LL,
  // counts as low. The last element is an H but has no height, so it is left out.
  EXPECT_EQ(readNoaaHiLo(answer), (std::vector<TideExtreme>{{DateTime::utc(2024, 6, 1, 3, 12), 2.1, true},
                                                            {DateTime::utc(2024, 6, 1, 9, 30), 0.1, false},
                                                            {DateTime::utc(2024, 6, 1, 15, 40), 1.9, true},
                                                            {DateTime::utc(2024, 6, 1, 21, 50), 0.3, false}}));
}

TEST(NoaaLatestLevel, FirstElementOfData) {
  using Level = std::optional<std::pair<DateTime, double>>;
  // The list may hold several levels; the answer is the one at its head, 1.52 at 13:06, and not
  // 1.40.
  EXPECT_EQ(readNoaaLatestWaterLevel(json::parse(
                R"({"metadata": {"id": "8443970"}, "data": [{"t": "2024-06-01 13:06", "v": "1.52", "s": "0.01"},
                    {"t": "2024-06-01 13:00", "v": "1.40"}]})")),
            Level(std::pair{DateTime::utc(2024, 6, 1, 13, 6), 1.52}));
  EXPECT_EQ(readNoaaLatestWaterLevel(json::parse(R"({"data": []})")), Level());
  // An error object has no data list and so reads as no level, the same as an empty list. It does
  // not throw.
  EXPECT_EQ(readNoaaLatestWaterLevel(json::parse(R"({"error": {"message": "No data was found"}})")), Level());
  EXPECT_EQ(readNoaaLatestWaterLevel(json::parse(R"({"data": [{"t": "2024-06-01 13:06", "v": ""}]})")), Level());
}

TEST(NoaaDatums, RelativeToMllw) {
  const json full = json::parse(R"({"datums": [
      {"name": "MHHW", "value": 3.1}, {"name": "MSL", "value": "1.7"}, {"name": "MLLW", "value": 0.2},
      {"name": "GT", "value": 2.9}, {"name": "STND", "value": 0}]})");
  const NoaaStationDatums datums = readNoaaDatums(full);
  // Datums come on the station's own zero and are moved to MLLW: 3.1 - 0.2 = 2.9 and 1.7 - 0.2 =
  // 1.5. The subtraction is not exact in binary, hence the tolerance.
  EXPECT_NEAR(*datums.mhhwAboveMllw, 2.9, 1e-12);
  EXPECT_NEAR(*datums.mslAboveMllw, 1.5, 1e-12);
  // GT is a range and not a level, so MLLW is not taken off it.
  EXPECT_EQ(datums.greatDiurnalRange, 2.9);
  // Without MLLW only GT is known; without GT it is absent.
  EXPECT_EQ(readNoaaDatums(json::parse(R"({"datums": [{"name": "MHHW", "value": 3.1}, {"name": "GT", "value": 1}]})")),
            (NoaaStationDatums{std::nullopt, std::nullopt, 1.0}));
  // An MLLW of 0 is a known value and not a missing one: MSL becomes 1 - 0 = 1.
  EXPECT_EQ(readNoaaDatums(json::parse(R"({"datums": [{"name": "MLLW", "value": 0}, {"name": "MSL", "value": 1}]})")),
            (NoaaStationDatums{std::nullopt, 1.0, std::nullopt}));
}

TEST(NoaaStationList, StationsWithCoordinates) {
  const json answer = json::parse(R"({"count": 4, "stations": [
      {"id": "8443970", "name": "Boston", "state": "MA", "lat": 42.3539, "lng": -71.0503},
      {"id": "9414290", "name": "San Francisco", "lat": 37.8063, "lng": -122.4659},
      {"id": "1612340", "name": "Honolulu", "state": "HI", "lat": "21.3", "lng": -157.8},
      {"id": "", "name": "Nameless", "lat": 1, "lng": 2}]})");
  const auto stations = readNoaaStationList(answer);
  // Honolulu is dropped because its latitude is a text, which this reader does not accept as a
  // number, and the last station because its id is empty.
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[0], (TideStation{"8443970", "Boston", 42.3539, -71.0503, "MA", TideProvider::noaa}));
  // A missing state leaves the region empty and does not cost the station its place.
  EXPECT_EQ(stations[1].region, "");
}

// Every NOAA reader: an empty answer reads as nothing, a wrong one is named.
TEST(NoaaReaders, EmptyAndMalformedAnswers) {
  // The name is the prefix expected in the error. One function just runs the reader for the
  // throwing cases; the other tells whether the result holds nothing, which looks different for a
  // list, an optional and a struct.
  const struct {
    const char* reader;
    std::function<void(const json&)> read;
    std::function<bool(const json&)> readsNothing;
  } readers[] = {
      {"NOAA CO-OPS predictions", [](const json& a) { readNoaaPredictions(a); },
       [](const json& a) { return readNoaaPredictions(a).empty(); }},
      {"NOAA CO-OPS high and low waters", [](const json& a) { readNoaaHiLo(a); },
       [](const json& a) { return readNoaaHiLo(a).empty(); }},
      {"NOAA CO-OPS water level", [](const json& a) { readNoaaLatestWaterLevel(a); },
       [](const json& a) { return !readNoaaLatestWaterLevel(a); }},
      {"NOAA CO-OPS datums", [](const json& a) { readNoaaDatums(a); },
       [](const json& a) { return readNoaaDatums(a) == NoaaStationDatums{}; }},
      {"NOAA CO-OPS station list", [](const json& a) { readNoaaStationList(a); },
       [](const json& a) { return readNoaaStationList(a).empty(); }},
  };
  for (const auto& r : readers) {
    SCOPED_TRACE(r.reader);
    EXPECT_TRUE(r.readsNothing(json::object()));
    // The last text gives every key a wrong type at once, so one answer serves all five readers. A
    // bare null is malformed too, although an empty object is not.
    for (const char* malformed : {R"([1, 2])", R"("text")", R"(null)",
                                  R"({"predictions": {}, "data": 3, "datums": "x", "stations": {"a": 1}})"}) {
      try {
        r.read(json::parse(malformed));
        ADD_FAILURE() << "read " << malformed;
      } catch (const TideReadError& error) {
        // The name must open the message, which tells the readers apart even though they share the
        // service name.
        EXPECT_TRUE(std::string(error.what()).starts_with(r.reader)) << error.what();
      }
    }
  }
}

}  // namespace
}  // namespace orvane::weather
