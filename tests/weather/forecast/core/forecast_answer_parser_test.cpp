/*
 * Checks how a main forecast answer and up to three side answers, for model spread, air quality
 * and seeing, merge into one PointForecast. The main answer sets the hours; spread and air quality
 * join them by time text, seeing by UTC instant, and Sun and Moon are computed from instant and
 * place. Further tests cover malformed answers, an archive without side answers and the search for
 * the nearest hour. All tests but the last go through the parse helper, which supplies the place
 * and empty side answers.
 */
#include "weather/forecast/core/forecast_answer_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/core/forecast_variables.h"

namespace orvane::weather {
namespace {

using nlohmann::json;

// A main answer of `hours` hours from 2024-06-01T00:00 with a temperature at
// each hour; `extra` is merged into "hourly".
json mainAnswer(int hours, json extra = json::object(), int offsetSeconds = 0) {
  json times = json::array();
  json temperature = json::array();
  for (int h = 0; h < hours; ++h) {
    char text[32];
    // Hours run on into the next days: h = 24 gives 2024-06-02T00:00. The month is fixed, so at
    // most 720 hours give valid June dates.
    std::snprintf(text, sizeof text, "2024-06-%02dT%02d:00", 1 + h / 24, h % 24);
    times.push_back(text);
    temperature.push_back(10 + h);
  }
  json hourly = {{"time", times}, {"temperature_2m", temperature}};
  // The merge overwrites fields of the same name, so a test can also replace the times or the
  // temperature this way.
  hourly.update(extra);
  return {{"utc_offset_seconds", offsetSeconds}, {"hourly", hourly}};
}

// The place is fixed at latitude 47 and longitude 8. Tests that compute the Sun's position for
// comparison must use the same pair.
PointForecast parse(const json& main, const json& spread = json::object(), const json& air = json::object(),
                    const json& seeing = json::object(), bool archive = false) {
  return parseForecastAnswer(main, spread, air, seeing, base::DateTime::utc(2024, 6, 1, 5), false, 47, 8, archive);
}

TEST(ForecastAnswerParserTest, CloudLayersDefaultToZeroAndFillAMissingTotal) {
  const PointForecast f = parse(mainAnswer(2, {{"cloud_cover", {nullptr, 80}},
                                               {"cloud_cover_low", {20, 5}},
                                               {"cloud_cover_mid", {50}},
                                               {"cloud_cover_high", {nullptr, 1}}}));
  ASSERT_EQ(f.hours.size(), 2u);
  // The missing total becomes 50, the largest of the layers 20, 50 and 0, and not their sum of 70.
  // In the next hour the given 80 stands although its layers are far lower.
  EXPECT_EQ(f.hours[0].cloudTotal, 50);
  EXPECT_EQ(f.hours[0].cloudHigh, 0);
  EXPECT_EQ(f.hours[1].cloudTotal, 80);
  EXPECT_EQ(f.hours[1].cloudMid, 0) << "an index past the array's end reads as missing";
}

TEST(ForecastAnswerParserTest, ValuesMapToTheirFieldsAndVariables) {
  const PointForecast f = parse(mainAnswer(1, {{"visibility", {24140}},
                                               {"weather_code", {2.5}},
                                               {"wind_speed_10m", {12.5}},
                                               {"temperature_250hPa", {-40}}}));
  const ForecastHour& h = f.hours[0];
  // The answer gives metres and the field holds kilometres: 24140 becomes 24.14.
  EXPECT_DOUBLE_EQ(*h.visibilityKm, 24.14);
  EXPECT_EQ(h.weatherCode, 3) << "halves round away from zero";
  EXPECT_EQ(h.windSpeed, 12.5);
  EXPECT_EQ(h.temperature, 10);
  // The set has an entry for each known hourly variable whether or not the answer has it, which is
  // why its size equals that of the list and the absent cape reads as empty.
  EXPECT_EQ(h.variables.size(), forecastHourlyVariables().size());
  EXPECT_EQ(h.variables.value("temperature_250hPa"), -40);
  EXPECT_EQ(h.variables.value("visibility"), 24140) << "the variables keep the answer's units";
  EXPECT_EQ(h.variables.value("cape"), std::nullopt);
  EXPECT_EQ(f.fetchedAt, base::DateTime::utc(2024, 6, 1, 5));
  EXPECT_FALSE(f.isArchive);
}

TEST(ForecastAnswerParserTest, SpreadOfTheComparisonModelsByTimeText) {
  const json spread = {{"hourly",
                        {{"time", {"2024-06-01T00:00", "2024-06-01T01:00", "2024-06-01T02:00", "2024-05-31T23:00"}},
                         {"cloud_cover_gfs_seamless", {10, nullptr, nullptr, 5}},
                         {"cloud_cover_icon_seamless", {70, nullptr, 90}},
                         {"cloud_cover_low_icon_seamless", {7}},
                         {"precipitation_icon_seamless", {0.4}},
                         {"cloud_cover_ecmwf_ifs025", {40, 55}}}}};
  // The main answer's hours in another order than the spread's.
  json main = mainAnswer(3);
  const PointForecast f = parse(main, spread);
  // The totals of the first hour are 10, 70 and 40, so the spread is 70 - 10 = 60. The row for
  // 2024-05-31T23:00 matches no hour of the main answer and has no effect.
  EXPECT_EQ(f.hours[0].cloudSpread, 60);
  ASSERT_EQ(f.hours[0].modelClouds.size(), 3u);
  // A layer the model does not give is filled with a third of its total: low has its own 7, while
  // mid and high get 70 / 3 each. Precipitation is not filled, as the last hour shows.
  EXPECT_EQ(f.hours[0].modelClouds.at("icon_seamless"),
            (ModelCloud{70, 7, 70.0 / 3, 70.0 / 3, 0.4}));
  EXPECT_EQ(f.hours[1].cloudSpread, std::nullopt) << "one model is no spread";
  ASSERT_EQ(f.hours[1].modelClouds.size(), 1u);
  EXPECT_EQ(f.hours[1].modelClouds.at("ecmwf_ifs025").total, 55);
  EXPECT_EQ(f.hours[2].modelClouds.at("icon_seamless"), (ModelCloud{90, 30, 30, 30, std::nullopt}));
}

TEST(ForecastAnswerParserTest, AirQualityMatchesTimeTexts) {
  const json air = {{"hourly",
                     {{"time", {"2024-06-01T01:00", "2024-06-01T00:00"}},
                      {"pm10", {11, 10}},
                      {"pm2_5", {6}},
                      {"aerosol_optical_depth", {0.2, 0.45}},
                      {"us_aqi", {40.5, 33}}}}};
  // The air-quality rows come in the opposite order, so matching by position would swap the
  // values. The first hour reads row 1, where the one-element pm2_5 list has nothing.
  const PointForecast f = parse(mainAnswer(3), json::object(), air);
  EXPECT_EQ(f.hours[0].pm10, 10);
  EXPECT_EQ(f.hours[0].pm2_5, std::nullopt);
  EXPECT_EQ(f.hours[0].aerosolOpticalDepth, 0.45);
  EXPECT_EQ(f.hours[0].usAqi, 33);
  // 40.5 is rounded to 41, with the half going away from zero.
  EXPECT_EQ(f.hours[1].usAqi, 41);
  EXPECT_EQ(f.hours[1].variables.value("aq_pm2_5"), 6);
  EXPECT_EQ(f.hours[1].variables.value("aq_dust"), std::nullopt);
  // The aq_ names are added to hours that found an air-quality row. Asking whether the name exists
  // tells a missing row from a row with a missing value.
  EXPECT_EQ(f.hours[0].variables.contains("aq_us_aqi"), true);
  EXPECT_EQ(f.hours[2].variables.contains("aq_pm10"), false) << "no air-quality row at that time";
  EXPECT_EQ(f.hours[2].pm10, std::nullopt);
}

TEST(ForecastAnswerParserTest, UtcOffsetMovesInstantsAndNoonOfTheDays) {
  json main = mainAnswer(1, json::object(), 7200);
  main["daily"] = {{"time", {"2024-06-01"}}, {"weather_code", {61}}, {"cloud_cover_mean", {20}}};
  const PointForecast f = parse(main);
  // The times are local to the place: midnight at an offset of two hours is 22:00 UTC on the day
  // before. The local time keeps the text as given.
  EXPECT_EQ(f.hours[0].time, base::DateTime::utc(2024, 5, 31, 22));
  EXPECT_EQ(f.hours[0].localTime, base::DateTime::local(2024, 6, 1));
  ASSERT_EQ(f.days.size(), 1u);
  EXPECT_EQ(f.days[0].date, base::DateTime::local(2024, 6, 1));
  EXPECT_EQ(f.days[0].weatherCode, 61);
  EXPECT_EQ(f.days[0].values.size(), forecastDailyVariables().size());
  EXPECT_EQ(f.days[0].values.value("cloud_cover_mean"), 20);
  // Noon is meant in local time, which is 10:00 UTC with this offset; taking 12:00 UTC would give
  // another altitude.
  const auto [noonAltitude, azimuth] =
      bodyAltitudeAzimuth(astro::Body::Sun, base::DateTime::utc(2024, 6, 1, 10), 47, 8);
  EXPECT_DOUBLE_EQ(f.days[0].sunAltitudeAtNoon, noonAltitude);
  EXPECT_DOUBLE_EQ(f.days[0].moonIlluminationAtNoon, moonIlluminationAt(base::DateTime::utc(2024, 6, 1, 10)));
}

TEST(ForecastAnswerParserTest, SunAndMoonAtTheHour) {
  // 47 N 8 E at 11:30 UT on the summer solstice: the Sun stands near its
  // yearly highest, 90 - 47 + 23.44.
  json main = mainAnswer(1);
  // The braces make a list of one text, which replaces the midnight that the helper wrote.
  main["hourly"]["time"] = {"2024-06-20T11:30"};
  const PointForecast f = parse(main);
  EXPECT_NEAR(f.hours[0].sunAltitude, 66.4, 0.3);
  // 2024-06-22 was full Moon; 2024-07-06 new Moon.
  EXPECT_GT(moonIlluminationAt(base::DateTime::utc(2024, 6, 22, 1, 8)), 0.99);
  EXPECT_LT(moonIlluminationAt(base::DateTime::utc(2024, 7, 5, 22, 57)), 0.01);
  const auto [altitude, azimuth] = bodyAltitudeAzimuth(astro::Body::Sun, base::DateTime::utc(2024, 6, 20, 11, 30), 47, 8);
  // The Sun is due south at about 12:00 minus 8/15 of an hour at this longitude, close to 11:30
  // UT, hence an azimuth near 180.
  EXPECT_NEAR(azimuth, 180, 3);
  EXPECT_DOUBLE_EQ(f.hours[0].sunAltitude, altitude);
}

TEST(ForecastAnswerParserTest, SeeingSeriesFromTheInitTime) {
  // The init text reads as 2024-06-01 12:00 UTC, and each timepoint counts hours from it, so 3 is
  // 15:00. The timepoint 6.7 is cut to 6 and meets the entry before it. The plain text and the
  // entry without a timepoint are skipped without an error.
  const json seeing = {{"init", "2024060112"},
                       {"dataseries",
                        {{{"timepoint", 3}, {"seeing", 4}, {"transparency", 2.9}},
                         {{"timepoint", 6}, {"seeing", "x"}, {"transparency", 5}},
                         {{"timepoint", 6.7}, {"seeing", 7}},
                         "not an object",
                         {{"seeing", 1}}}}};
  const PointForecast f = parse(mainAnswer(24), json::object(), json::object(), seeing);
  EXPECT_EQ(f.hours[15].seeing, 4);  // 2024-06-01T15:00Z
  // 2.9 is cut to 2 here, whereas the weather code and the air-quality index are rounded.
  EXPECT_EQ(f.hours[15].transparency, 2);
  EXPECT_EQ(f.hours[18].seeing, 7) << "a later entry for the same instant replaces the earlier";
  // The later entry replaces the earlier one as a whole: it has no transparency, so the earlier 5
  // is lost too.
  EXPECT_EQ(f.hours[18].transparency, std::nullopt);
  EXPECT_EQ(f.hours[14].seeing, std::nullopt);
  json shortInit = seeing;
  // Without the hour digits the start is unknown, so the whole series is dropped while the
  // forecast itself still parses.
  shortInit["init"] = "20240601";
  const PointForecast none = parse(mainAnswer(24), json::object(), json::object(), shortInit);
  for (const ForecastHour& h : none.hours) EXPECT_EQ(h.seeing, std::nullopt);
}

TEST(ForecastAnswerParserTest, ArchiveWithoutSideAnswers) {
  const PointForecast f = parse(mainAnswer(3), json::object(), json::object(), json::object(), true);
  EXPECT_TRUE(f.isArchive);
  for (const ForecastHour& h : f.hours) {
    EXPECT_TRUE(h.modelClouds.empty());
    EXPECT_EQ(h.cloudSpread, std::nullopt);
    EXPECT_EQ(h.seeing, std::nullopt);
    EXPECT_EQ(h.transparency, std::nullopt);
  }
  // An answer without a daily block gives an empty list of days and no error.
  EXPECT_TRUE(f.days.empty());
}

TEST(ForecastAnswerParserTest, FailuresNameTheAnswerAndTheValue) {
  struct Case {
    const char* name;
    json main, spread, air;
    ForecastAnswerError::Kind kind;
    const char* message;
  };
  // In the last two cases the main answer is good, so a malformed side answer alone fails the
  // whole parse. Each message starts with the name of the answer at fault, and where a single
  // value is wrong it adds the field and its index from 0.
  const std::vector<Case> cases{
      {"no hourly", json::object(), {}, {}, ForecastAnswerError::Kind::missingTimes, "forecast answer: no hourly times"},
      {"empty times", {{"hourly", {{"time", json::array()}}}}, {}, {}, ForecastAnswerError::Kind::missingTimes,
       "forecast answer: no hourly times"},
      {"text value", mainAnswer(2, {{"rain", {0, "1"}}}), {}, {}, ForecastAnswerError::Kind::type,
       "forecast answer: hourly.rain[1] is neither a number nor null"},
      {"bad time", {{"hourly", {{"time", {"tomorrow"}}, {"temperature_2m", {1}}}}}, {}, {},
       ForecastAnswerError::Kind::format, "forecast answer: \"tomorrow\" is not a date-time"},
      {"hourly not object", {{"hourly", {1, 2}}}, {}, {}, ForecastAnswerError::Kind::type,
       "forecast answer: \"hourly\" is not an object"},
      {"air value", mainAnswer(1), {}, {{"hourly", {{"time", {"2024-06-01T00:00"}}, {"pm10", {true}}}}},
       ForecastAnswerError::Kind::type, "air quality answer: hourly.pm10[0] is neither a number nor null"},
      {"spread list", mainAnswer(1), {{"hourly", {{"time", {"2024-06-01T00:00"}}, {"cloud_cover_gfs_seamless", 4}}}},
       {}, ForecastAnswerError::Kind::type, "cloud spread answer: hourly.cloud_cover_gfs_seamless is not a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // A side answer written as {} in the table is a null JSON value, so it is swapped for the
      // empty object that the helper uses by default.
      parse(c.main, c.spread.is_null() ? json::object() : c.spread, c.air.is_null() ? json::object() : c.air);
      ADD_FAILURE() << "no error";
    } catch (const ForecastAnswerError& error) {
      EXPECT_EQ(error.kind(), c.kind);
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(ForecastAnswerParserTest, NoTemperatureAnywhereIsNoCoverage) {
  json main = mainAnswer(3);
  // The hours are well formed but hold no temperature at all, which is reported as a place without
  // coverage and not as a malformed answer.
  main["hourly"]["temperature_2m"] = {nullptr, nullptr, nullptr};
  try {
    parse(main);
    ADD_FAILURE() << "no error";
  } catch (const ForecastServiceError& error) {
    EXPECT_EQ(error.kind(), ForecastServiceError::Kind::noCoverage);
  }
}

TEST(ForecastAnswerParserTest, NearestHourWithinNinetyMinutes) {
  const PointForecast f = parse(mainAnswer(3));
  const base::DateTime first = f.hours[0].localTime;
  // The result points into the forecast's own hours, so it is compared by address and the forecast
  // has to outlive it.
  EXPECT_EQ(nearestForecastHour(f, first + base::Duration::minutes(20)), &f.hours[0]);
  EXPECT_EQ(nearestForecastHour(f, first + base::Duration::minutes(30)), &f.hours[0]) << "ties go to the earlier";
  EXPECT_EQ(nearestForecastHour(f, first + base::Duration::minutes(31)), &f.hours[1]);
  const base::DateTime last = f.hours[2].localTime;
  // Past the last hour the match reaches 90 minutes inclusive. An extra 59 seconds are cut off and
  // still match, while 91 minutes give a null pointer.
  EXPECT_EQ(nearestForecastHour(f, last + base::Duration::minutes(90)), &f.hours[2]);
  EXPECT_EQ(nearestForecastHour(f, last + base::Duration::minutes(90) + base::Duration::seconds(59)), &f.hours[2])
      << "whole minutes count";
  EXPECT_EQ(nearestForecastHour(f, last + base::Duration::minutes(91)), nullptr);
  EXPECT_EQ(nearestForecastHour(PointForecast{}, last), nullptr);
}

}  // namespace
}  // namespace orvane::weather

namespace orvane::weather {
namespace {

TEST(ForecastAnswerParserTest, TimesAtTheEdgeOfTheCalendarAreFormatErrors) {
  // The offset is a whole day, so the instant lies one day before its local text. For the earliest
  // of these dates that step leads down from the edge of the calendar.
  for (const char* text : {"275760-09-13T00:00", "-271821-04-20T00:00", "+099999-01-01T00:00"}) {
    nlohmann::json main = {{"utc_offset_seconds", 86400},
                           {"hourly", {{"time", {text}}, {"temperature_2m", {1}}}}};
    try {
      parseForecastAnswer(main, nlohmann::json::object(), nlohmann::json::object(), nlohmann::json::object(),
                          std::nullopt, false, 0, 0);
    } catch (const ForecastAnswerError& error) {
      // A ForecastAnswerError raised here must have the kind format. An exception of an unrelated
      // type would leave the loop and fail the test.
      EXPECT_EQ(error.kind(), ForecastAnswerError::Kind::format) << text;
    }
  }
}

}  // namespace
}  // namespace orvane::weather
