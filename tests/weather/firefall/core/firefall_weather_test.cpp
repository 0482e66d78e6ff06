/*
 * Checks how a forecast answer in JSON becomes hourly series and per-date values, and how the
 * weather for a given wall-clock time is then looked up in them. Parsing keeps the hourly series
 * side by side, so one index into the times serves them all, and the per-date index lists drive
 * the daily sums. Gaps in the data are tolerated and read as zero or empty, while a value of the
 * wrong type ends the parse with an error naming the field. The lookup picks the nearest hour
 * within a limit and otherwise reports unknown weather.
 */
#include "weather/firefall/core/firefall_weather.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::weather {
namespace {

using nlohmann::json;

// The month is fixed to February 2027 to match the dates in the answers below.
base::WallClock at(int day, int hour, int minute = 0) { return base::WallClock{2027, 2, day, hour, minute}; }

// The series differ in length on purpose: three hours but two snowfall values, three dates but two
// precipitation sums.
TEST(FirefallWeather, ReadsTheHourlySeriesAndTheDailySumsByDate) {
  const json answer = json::parse(R"({
    "hourly": {"time": ["2027-02-14T16:00", "2027-02-14T17:00", "2027-02-15T00:00"],
               "cloud_cover": [10, null, 80], "precipitation": [0.5, 1.5, 2],
               "temperature_2m": [6.5, 5, 1], "snowfall": [0, 0.7]},
    "daily": {"time": ["2027-02-14", "2027-02-15", "2027-02-16"],
              "precipitation_sum": [3.5, 2], "temperature_2m_max": [9.5, 7, 4]}})");
  const FirefallWeather weather = parseFirefallWeather(answer);
  EXPECT_EQ(weather.times.size(), 3u);
  EXPECT_EQ(weather.cloudCover, (std::vector<double>{10, 0, 80})) << "a null entry reads 0";
  EXPECT_EQ(weather.precipitation, (std::vector<double>{0.5, 1.5, 2}));
  EXPECT_EQ(weather.temperature, (std::vector<double>{6.5, 5, 1}));
  EXPECT_EQ(weather.snowfall, (std::vector<double>{0, 0.7})) << "a short series stays short";
  EXPECT_EQ(weather.dailyPrecipitation, (std::map<std::string, double>{{"2027-02-14", 3.5}, {"2027-02-15", 2}}))
      << "only dates with a value of the series";
  EXPECT_EQ(weather.dailyMaxTemperature,
            (std::map<std::string, double>{{"2027-02-14", 9.5}, {"2027-02-15", 7}, {"2027-02-16", 4}}));
  // The numbers are positions in the times list, which also index the other hourly series.
  EXPECT_EQ(weather.hoursByDate,
            (std::map<std::string, std::vector<std::size_t>>{{"2027-02-14", {0, 1}}, {"2027-02-15", {2}}}));
  // Precipitation and snowfall are added over the hours of the date, here 2.0 + 0.7 = 2.7. Cloud
  // cover and temperature stay out of the sum.
  EXPECT_DOUBLE_EQ(sumHourlyForDate(weather, "2027-02-14"), 0.5 + 1.5 + 0 + 0.7);
  EXPECT_DOUBLE_EQ(sumHourlyForDate(weather, "2027-02-15"), 2.0) << "no snowfall value for the last hour";
  EXPECT_DOUBLE_EQ(sumHourlyForDate(weather, "2027-02-20"), 0.0);
}

TEST(FirefallWeather, MissingSeriesAndAMissingDailyBlockAreEmpty) {
  const FirefallWeather weather = parseFirefallWeather(json::parse(R"({"hourly": {"time": ["2027-02-14T17:00"]}})"));
  EXPECT_EQ(weather.times.size(), 1u);
  EXPECT_TRUE(weather.cloudCover.empty());
  EXPECT_TRUE(weather.dailyPrecipitation.empty());
  // Whether the weather is known depends on finding a near time, not on the series holding a value
  // for it.
  const HourWeather hour = weatherNearest(weather, at(14, 17));
  EXPECT_TRUE(hour.known);
  EXPECT_EQ(hour.cloudCover, 0) << "a missing value counts 0";
  EXPECT_TRUE(parseFirefallWeather(json::parse(R"({"hourly": {}, "daily": {}})")).times.empty());
}

// A null entry is read as 0, but a value of another type is an error. The daily block may be
// absent, whereas a missing hourly block is reported as not being a map.
TEST(FirefallWeather, AnAnswerOfAnotherShapeIsRejectedSayingWhatWasWrong) {
  struct Case {
    const char* answer;
    const char* says;
  };
  const Case cases[] = {
      {R"([1, 2])", "the answer is not a map"},
      {R"({"daily": {}})", "\"hourly\" is not a map"},
      {R"({"hourly": [1]})", "\"hourly\" is not a map"},
      {R"({"hourly": {"time": "2027-02-14T17:00"}})", "\"hourly.time\" is not a list"},
      {R"({"hourly": {"time": [17]}})", "\"hourly.time\" holds a value that is no text"},
      {R"({"hourly": {"time": [], "cloud_cover": ["x"]}})", "\"hourly.cloud_cover\" holds a value that is no number"},
      {R"({"hourly": {"time": [], "snowfall": {}}})", "\"hourly.snowfall\" is not a list"},
      {R"({"hourly": {}, "daily": [1]})", "\"daily\" is not a map"},
      {R"({"hourly": {}, "daily": {"time": 3}})", "\"daily.time\" is not a list"},
  };
  for (const Case& c : cases) {
    try {
      parseFirefallWeather(json::parse(c.answer));
      // Reached only when the parse returns normally. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << c.answer << " was read";
    } catch (const FirefallAnswerError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("firefall forecast: ") + c.says) << c.answer;
    }
  }
}

TEST(FirefallWeather, TheNearestHourIsKnownUpToJustUnderThreeHoursAway) {
  // The unreadable entry keeps its place in the list, so 18:00 has index 3. Dropping it would
  // shift the index away from the values of the other series.
  const std::vector<std::string> times{"2027-02-14T12:00", "2027-02-14T14:00", "bad", "2027-02-14T18:00"};
  struct Case {
    base::WallClock time;
    std::optional<std::size_t> index;
  };
  // The limit is strict on both sides: 20:59 is 2 h 59 min after 18:00 and still matches, 21:00
  // does not. At 13:01 the distances are 61 and 59 minutes, so 14:00 wins.
  const Case cases[] = {
      {at(14, 12), 0},
      {at(14, 13), 0},         // equally near to 12:00 and 14:00: the earlier stays
      {at(14, 13, 1), 1},
      {at(14, 9, 1), 0},       // 2 h 59 min before the first hour
      {at(14, 9, 0), std::nullopt},   // 3 h before
      {at(14, 20, 59), 3},
      {at(14, 21, 0), std::nullopt},
      {at(15, 12), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nearestHourIndex(times, c.time), c.index) << c.time.hour << ":" << c.time.minute;
  }
  EXPECT_EQ(nearestHourIndex({}, at(14, 12)), std::nullopt);
  EXPECT_EQ(nearestHourIndex({"bad"}, at(14, 12)), std::nullopt) << "a time that cannot be read is passed over";
}

// The two kinds of gap have different defaults: a missing value within a near hour counts 0, but
// with no near hour the cloud cover is 100, so a day without a forecast does not look clear.
TEST(FirefallWeather, NoNearHourGivesUnknownWeatherUnderFullCloud) {
  FirefallWeather weather;
  weather.times = {"2027-02-14T17:00"};
  weather.cloudCover = {20};
  weather.temperature = {4};
  // 18:00 is one hour past the single entry, while 17:00 on the next day is 24 hours past it.
  const HourWeather near = weatherNearest(weather, at(14, 18));
  EXPECT_TRUE(near.known);
  EXPECT_EQ(near.cloudCover, 20);
  EXPECT_EQ(near.temperature, 4);
  const HourWeather far = weatherNearest(weather, at(15, 17));
  EXPECT_FALSE(far.known);
  EXPECT_EQ(far.cloudCover, 100);
  EXPECT_EQ(far.temperature, 0);
}

}  // namespace
}  // namespace orvane::weather
