/*
 * Checks how an hourly marine model answer becomes a forecast: local time texts are turned into
 * UTC with the answer's offset, each value list is paired with the times by position, and high and
 * low waters are found from the sea level. The extremes search is also run alone on made-up
 * heights. Gaps such as a null or an unreadable time text cost one hour, but a missing field or a
 * value of the wrong type must throw TideReadError.
 */
#include "weather/tides/core/marine_model_forecast.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "weather/tides/core/tide_read_error.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using nlohmann::json;

// The index becomes the hour of 1 March 2025, so the cases below can name an expected extreme by
// its position in the heights.
std::vector<TidePoint> hourly(const std::vector<double>& heights) {
  std::vector<TidePoint> points;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    points.push_back({.time = DateTime::utc(2025, 3, 1, static_cast<int>(i)), .height = heights[i]});
  }
  return points;
}

TEST(MarineModelForecast, LocalTimesMinusTheOffset) {
  // An offset east of Greenwich is positive and is taken away: 00:00 less 3600 seconds is 23:00
  // the day before, and less -18000 seconds is 05:00.
  EXPECT_EQ(parseMarineLocalTime("2025-03-01T00:00", json(3600)), DateTime::utc(2025, 2, 28, 23));
  EXPECT_EQ(parseMarineLocalTime("2025-03-01T00:00", json(-18000)), DateTime::utc(2025, 3, 1, 5));
  EXPECT_EQ(parseMarineLocalTime("2025-03-01T00:00", json("3600")), DateTime::utc(2025, 3, 1));  // no number: 0
  EXPECT_EQ(parseMarineLocalTime("2025-03-01T00:00", json()), DateTime::utc(2025, 3, 1));
  EXPECT_FALSE(parseMarineLocalTime("yesterday", json(0)));
}

TEST(MarineModelForecast, ExtremesOfTheSeaLevel) {
  struct Case {
    const char* what;
    std::vector<double> heights;
    std::vector<int> hours;  // of the extremes
    std::vector<bool> high;
  };
  // The minimum gap holds between waters of the same kind: a second high 120 minutes on is
  // dropped, but the low 60 minutes after a high stays. The first and last points have a neighbour
  // on one side only and are not reported, as with the closing 1 of the fourth case.
  const Case cases[] = {
      {"flat top: its last point", {0.5, 0.7, 0.7, 0.6}, {2}, {true}},
      {"a second high 120 minutes later is left out", {1, 3, 2, 2, 1}, {1}, {true}},
      {"180 minutes apart both count", {1, 3, 2, 2, 2, 1}, {1, 4}, {true, true}},
      {"high then low", {0, 2, 0, 1}, {1, 2}, {true, false}},
      {"too short", {1, 2}, {}, {}},
  };
  for (const Case& c : cases) {
    const auto extremes = findMarineExtremes(hourly(c.heights));
    ASSERT_EQ(extremes.size(), c.hours.size()) << c.what;
    for (std::size_t i = 0; i < extremes.size(); ++i) {
      EXPECT_EQ(extremes[i].time, DateTime::utc(2025, 3, 1, c.hours[i])) << c.what;
      EXPECT_EQ(extremes[i].isHigh, c.high[i]) << c.what;
    }
  }
}

TEST(MarineModelForecast, ReadsEachListWhereItHasValues) {
  const json answer = json::parse(R"({
    "latitude": 53.25, "longitude": -9.0833, "utc_offset_seconds": 0,
    "hourly_units": {"sea_level_height_msl": "m"},
    "hourly": {
      "time": ["2025-03-01T00:00", "2025-03-01T01:00", "bad time", "2025-03-01T02:00", "2025-03-01T03:00"],
      "sea_level_height_msl": [0.1, 0.9, 5.0, 0.3, null],
      "wave_height": [1.2, null, 1.0, 1.4],
      "swell_wave_height": [0.8, 0.9, 0.9, 1.0, 1.1],
      "swell_wave_direction": [270, 275, 0, 280, 285],
      "swell_wave_period": [9.5, 9.6, 0, 9.8, 10]
    }})");
  // Values belong to times by index, so the bad time at index 2 takes 5.0 out of the sea level
  // with it. What stays is 0.1, 0.9, 0.3, with a single high at 01:00.
  const MarineModelForecast forecast = readMarineModelForecast(answer);
  EXPECT_DOUBLE_EQ(forecast.latitude, 53.25);
  EXPECT_DOUBLE_EQ(forecast.longitude, -9.0833);
  ASSERT_EQ(forecast.seaLevel.size(), 3u);  // the bad time drops its hour from every list; null skipped
  EXPECT_EQ(forecast.seaLevel[2].time, DateTime::utc(2025, 3, 1, 2));
  ASSERT_EQ(forecast.waveHeight.size(), 2u);  // null at 01:00; the list ends before 03:00
  EXPECT_EQ(forecast.waveHeight[1].time, DateTime::utc(2025, 3, 1, 2));
  EXPECT_EQ(forecast.swellWaveHeight.size(), 4u);
  // Directions and periods use the same point type as heights, so here the height field holds
  // degrees, and below it seconds.
  EXPECT_DOUBLE_EQ(forecast.swellWaveDirection[3].height, 285);
  EXPECT_DOUBLE_EQ(forecast.swellWavePeriod[0].height, 9.5);
  ASSERT_EQ(forecast.extremes.size(), 1u);
  EXPECT_TRUE(forecast.extremes[0].isHigh);
  EXPECT_EQ(forecast.unit, "m");
  // Without a units block the unit falls back to m; a unit that is given is passed on as it
  // stands.
  json noUnits = answer;
  noUnits.erase("hourly_units");
  EXPECT_EQ(readMarineModelForecast(noUnits).unit, "m");
  noUnits["hourly_units"] = {{"sea_level_height_msl", "ft"}};
  EXPECT_EQ(readMarineModelForecast(noUnits).unit, "ft");
}

TEST(MarineModelForecast, EmptyAndMalformedAnswersNameTheModel) {
  const json good = json::parse(R"({"latitude": 1, "longitude": 2, "hourly": {"time": ["2025-03-01T00:00"],
      "sea_level_height_msl": [0.5]}})");
  struct Case {
    const char* what;
    std::function<json()> answer;
  };
  // A number as time or a text as height is an error for the whole answer, unlike the unreadable
  // time text and the null above, which are skipped. Each lambda changes its own copy of the good
  // answer.
  const Case cases[] = {
      {"empty object", [] { return json::object(); }},
      {"a list", [] { return json::array(); }},
      {"no time", [&] { json a = good; a["hourly"].erase("time"); return a; }},
      {"no latitude", [&] { json a = good; a.erase("latitude"); return a; }},
      {"numeric time", [&] { json a = good; a["hourly"]["time"][0] = 1740787200; return a; }},
      {"text height", [&] { json a = good; a["hourly"]["sea_level_height_msl"][0] = "0.5"; return a; }},
  };
  for (const Case& c : cases) {
    try {
      readMarineModelForecast(c.answer());
      ADD_FAILURE() << c.what << ": no error";
    } catch (const TideReadError& error) {
      EXPECT_NE(std::string(error.what()).find("Open-Meteo marine"), std::string::npos) << c.what;
    }
  }
  // The unchanged answer must read, which shows that each error above comes from the one change
  // made to it.
  EXPECT_EQ(readMarineModelForecast(good).seaLevel.size(), 1u);
}

}  // namespace
}  // namespace orvane::weather
