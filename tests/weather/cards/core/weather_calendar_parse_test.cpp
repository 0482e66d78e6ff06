#include "weather/cards/core/weather_calendar_parse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::weather {
namespace {

const DailyWeatherServices kServices{"http://forecast", "http://archive", "http://historical", "http://air"};

TEST(WeatherCalendarSource, TheDaysDistanceFromTheReferenceDayPicksTheService) {
  const DailyWeatherDate reference{2025, 6, 30};
  struct Case {
    DailyWeatherDate day;
    WeatherCalendarSource source;
  };
  const std::vector<Case> cases{
      {{2025, 5, 16}, WeatherCalendarSource::forecast},            // 45 days before
      {{2025, 5, 15}, WeatherCalendarSource::historicalForecast},  // 46 days before
      {{2025, 6, 30}, WeatherCalendarSource::forecast},
      {{2025, 7, 15}, WeatherCalendarSource::forecast},            // 15 days after
      {{2025, 7, 16}, WeatherCalendarSource::historicalForecast},  // 16 days after
      {{2022, 1, 1}, WeatherCalendarSource::historicalForecast},
      {{2021, 12, 31}, WeatherCalendarSource::reanalysis},
  };
  for (const Case& c : cases) EXPECT_EQ(weatherCalendarSource(c.day, reference), c.source) << c.day.ymdText();
  // Near the reference day the year does not matter: early 2022 seen from 2021.
  EXPECT_EQ(weatherCalendarSource({2021, 12, 20}, {2022, 1, 10}), WeatherCalendarSource::forecast);
}

TEST(WeatherCalendarSource, EachServiceHasItsHostAndPathAndBothRequestsTheSameDay) {
  const DailyWeatherDate reference{2025, 6, 30};
  const auto forecast = weatherCalendarRequests({2025, 6, 2}, reference, 47.123456, -8.5, kServices);
  EXPECT_EQ(forecast.weather,
            "http://forecast/v1/forecast?latitude=47.123&longitude=-8.500&hourly=weather_code,cloud_cover,"
            "cloud_cover_low,cloud_cover_mid,cloud_cover_high,visibility,temperature_2m,relative_humidity_2m,"
            "dew_point_2m,apparent_temperature,precipitation,rain,snowfall,wind_speed_10m,wind_gusts_10m,"
            "wind_direction_10m,pressure_msl,surface_pressure,wet_bulb_temperature_2m"
            "&start_date=2025-06-02&end_date=2025-06-02&timezone=auto");
  EXPECT_EQ(forecast.airQuality,
            "http://air/v1/air-quality?latitude=47.123&longitude=-8.500&hourly=aerosol_optical_depth"
            "&start_date=2025-06-02&end_date=2025-06-02&timezone=auto");
  EXPECT_TRUE(weatherCalendarRequests({2025, 5, 15}, reference, 1, 2, kServices)
                  .weather.starts_with("http://historical/v1/forecast?latitude=1.000&longitude=2.000&"));
  EXPECT_TRUE(weatherCalendarRequests({2021, 12, 31}, reference, 1, 2, kServices)
                  .weather.starts_with("http://archive/v1/archive?"));
}

nlohmann::json answer(const char* text) { return nlohmann::json::parse(text); }

TEST(WeatherCalendarParse, HoursTakeEveryColumnAtTheirIndexAndTheAerosolOfTheirTime) {
  const auto weather = answer(R"({"utc_offset_seconds": 7200.9, "hourly": {
      "time": ["2025-06-30T00:00", "bad", "2025-06-30T02:00"],
      "weather_code": [1, 2, 3],
      "cloud_cover": [10, 20, 30], "cloud_cover_low": [1, 2, 3], "cloud_cover_mid": [4, 5, 6],
      "cloud_cover_high": [7, 8, "x"], "visibility": [24000, 25000, 26000],
      "temperature_2m": [12.5, 13, 14], "relative_humidity_2m": [80, 81, 82], "dew_point_2m": [9, 9.5, 10],
      "apparent_temperature": [11, 12, 13], "precipitation": [0, 0.2, 0.4], "rain": [0, 0.1, 0.3],
      "snowfall": [0, 0, 0.1], "wind_speed_10m": [5, 6, 7], "wind_gusts_10m": [9, 10, 11],
      "wind_direction_10m": [180, 190, 200], "pressure_msl": [1012, 1013, 1014],
      "surface_pressure": [950, 951, 952], "wet_bulb_temperature_2m": [10, 10.5, null]}})");
  const auto air = answer(R"({"hourly": {"time": ["2025-06-30T02:00", "2025-06-30T00:00"],
      "aerosol_optical_depth": [0.31]}})");
  const auto range = parseWeatherCalendarDay(weather, air);
  ASSERT_TRUE(range);
  ASSERT_EQ(range->hours.size(), 2u) << "the time that does not read is skipped";
  const WeatherCalendarHour& first = range->hours[0];
  EXPECT_EQ(first.localTime, base::DateTime::local(2025, 6, 30, 0));
  EXPECT_EQ(first.time, base::DateTime::utc(2025, 6, 29, 22)) << "offset truncated to 7200 s";
  EXPECT_EQ(first.cloudCover, 10);
  EXPECT_EQ(first.aerosolOpticalDepth, std::nullopt) << "beyond the end of the aerosol list";
  const WeatherCalendarHour& third = range->hours[1];
  // The skipped index does not shift the values of the hours after it.
  EXPECT_EQ(third.time, base::DateTime::utc(2025, 6, 30, 0));
  EXPECT_EQ(third.cloudCover, 30);
  EXPECT_EQ(third.cloudCoverLow, 3);
  EXPECT_EQ(third.cloudCoverMid, 6);
  EXPECT_EQ(third.cloudCoverHigh, std::nullopt) << "no number";
  EXPECT_EQ(third.visibility, 26000);
  EXPECT_EQ(third.aerosolOpticalDepth, 0.31);
  EXPECT_EQ(third.temperature, 14);
  EXPECT_EQ(third.relativeHumidity, 82);
  EXPECT_EQ(third.dewPoint, 10);
  EXPECT_EQ(third.apparentTemperature, 13);
  EXPECT_EQ(third.precipitation, 0.4);
  EXPECT_EQ(third.rain, 0.3);
  EXPECT_EQ(third.snowfall, 0.1);
  EXPECT_EQ(third.windSpeed, 7);
  EXPECT_EQ(third.windGusts, 11);
  EXPECT_EQ(third.windDirection, 200);
  EXPECT_EQ(third.pressureMsl, 1014);
  EXPECT_EQ(third.surfacePressure, 952);
  EXPECT_EQ(third.wetBulbTemperature, std::nullopt);
}

TEST(WeatherCalendarParse, MissingPartsGiveNoneOrNoneValues) {
  EXPECT_EQ(parseWeatherCalendarDay(std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(parseWeatherCalendarDay(answer("[]"), std::nullopt), std::nullopt);
  EXPECT_EQ(parseWeatherCalendarDay(answer(R"({"hourly": []})"), std::nullopt), std::nullopt);
  EXPECT_EQ(parseWeatherCalendarDay(answer(R"({"hourly": {"time": "x"}})"), std::nullopt), std::nullopt);

  // Only times: every value none, offset 0, no aerosols without an air-quality answer.
  const auto bare = parseWeatherCalendarDay(answer(R"({"utc_offset_seconds": "x",
      "hourly": {"time": ["2025-01-01T05:00"], "cloud_cover": "x"}})"),
                                            answer(R"({"hourly": {"time": ["2025-01-01T05:00"]}})"));
  ASSERT_TRUE(bare);
  ASSERT_EQ(bare->hours.size(), 1u);
  WeatherCalendarHour expected;
  expected.localTime = base::DateTime::local(2025, 1, 1, 5);
  expected.time = base::DateTime::utc(2025, 1, 1, 5);
  EXPECT_EQ(bare->hours[0], expected);

  const auto empty = parseWeatherCalendarDay(answer(R"({"hourly": {"time": []}})"), std::nullopt);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->hours.empty());
}

TEST(WeatherCalendarParse, AColumnShorterThanTheTimesFailsTheParse) {
  const auto weather = answer(R"({"hourly": {"time": ["2025-01-01T00:00", "2025-01-01T01:00"],
      "cloud_cover": [1, 2], "rain": [0]}})");
  try {
    parseWeatherCalendarDay(weather, std::nullopt);
    FAIL() << "no error";
  } catch (const WeatherCalendarParseError& error) {
    EXPECT_NE(std::string(error.what()).find("\"rain\""), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace orvane::weather
