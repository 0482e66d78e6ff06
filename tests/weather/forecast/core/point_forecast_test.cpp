/*
 * Checks how the main, spread, air and seeing answers for one place become a single forecast of
 * linked hours and days. Most tests parse the same seed bundle and look at one aspect of the
 * result: hour fields, the ordered variable list, the comparison models, the neighbour links or
 * the days. The last test alters the input to separate what may be absent from what must fail.
 * Several expectations rest on values in the seed file, so the two have to change together.
 */
#include "weather/forecast/core/point_forecast.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "weather/forecast/core/forecast_answer_parser.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/core/forecast_variables.h"

namespace orvane::weather {
namespace {

using nlohmann::json;

// The four answers of one place, written from the forecast record's field list.
json recordsBundle() {
  // A file that cannot be opened leaves the text empty, and json::parse then throws, so a wrong
  // seed path fails the test instead of giving an empty forecast.
  std::ifstream file(std::string(ORVANE_FORECAST_ANSWER_SEEDS) + "/records_bundle.json");
  std::stringstream text;
  text << file.rdbuf();
  return json::parse(text.str());
}

// at() throws when one of the four answers is not in the bundle, so a test that wants an answer
// missing has to call the parser itself with a null json.
PointForecast parseBundle(const json& bundle) {
  return parseForecastAnswer(bundle.at("main"), bundle.at("spread"), bundle.at("air"), bundle.at("seeing"),
                             std::nullopt, false, 47.5, 8.25);
}

// Most checks use hours[1]. The first and third hours serve the edge cases: rounding, a missing
// air-quality row and a seeing match.
TEST(PointForecastRecords, FixtureHoursCarryEveryField) {
  const PointForecast f = parseBundle(recordsBundle());
  ASSERT_EQ(f.hours.size(), 3u);
  const ForecastHour& h = f.hours[1];
  // 12:00 at a place one hour east of UTC is 11:00 UTC.
  EXPECT_EQ(h.time, base::DateTime::utc(2025, 6, 1, 11));
  // The wall clock and the UTC instant are kept side by side; neighbouring code must not mix them,
  // as they differ here by an hour.
  EXPECT_EQ(h.localTime, base::DateTime::local(2025, 6, 1, 12));
  EXPECT_EQ(f.hours[0].weatherCode, 3) << "2.5 rounds half away from zero";
  EXPECT_EQ(h.cloudLow, 20);
  EXPECT_EQ(h.cloudMid, 40);
  EXPECT_EQ(h.cloudHigh, 10);
  EXPECT_EQ(h.cloudTotal, 40) << "no \"cloud_cover\": the largest layer";
  EXPECT_EQ(f.hours[2].cloudTotal, 90);
  EXPECT_EQ(h.temperature, 19);
  EXPECT_EQ(h.dewPoint, 9.5);
  EXPECT_EQ(h.apparentTemperature, 18.5);
  EXPECT_EQ(h.wetBulbTemperature, 13.5);
  EXPECT_EQ(h.humidity, 52);
  EXPECT_EQ(h.windSpeed, 14);
  EXPECT_EQ(h.windGusts, 30);
  EXPECT_EQ(h.windDirection, 255);
  // The typed field is in kilometres, 24140 / 1000 = 24.14, while the variable keeps the unit of
  // the answer.
  EXPECT_DOUBLE_EQ(*f.hours[0].visibilityKm, 24.14);
  EXPECT_EQ(f.hours[0].variables.value("visibility"), 24140) << "variables keep metres";
  EXPECT_EQ(h.precipitationProbability, 10);
  EXPECT_EQ(f.hours[2].precipitation, 1.4);
  EXPECT_EQ(f.hours[2].rain, 1.2);
  EXPECT_EQ(f.hours[2].showers, 0.2);
  EXPECT_EQ(h.snowfall, 0);
  EXPECT_EQ(h.uvIndex, 6.5);
  EXPECT_EQ(h.directRadiation, 700);
  EXPECT_EQ(h.cape, 450);
  EXPECT_EQ(h.convectiveInhibition, -10);
  EXPECT_EQ(h.liftedIndex, -0.5);
  EXPECT_EQ(h.vapourPressureDeficit, 1.0);
  EXPECT_EQ(h.freezingLevelHeight, 3250);
  EXPECT_EQ(h.boundaryLayerHeight, 1100);
  // Air quality matched by its own time text: none for the first hour.
  EXPECT_FALSE(f.hours[0].pm2_5);
  EXPECT_FALSE(f.hours[0].variables.contains("aq_pm10"));
  EXPECT_EQ(h.aerosolOpticalDepth, 0.2);
  EXPECT_EQ(h.pm2_5, 12);
  EXPECT_EQ(h.pm10, 30);
  EXPECT_EQ(h.dust, 4);
  EXPECT_EQ(h.usAqi, 42);
  // The variable holds the raw 41.5 where the typed usAqi is rounded to 42.
  EXPECT_EQ(h.variables.value("aq_us_aqi"), 41.5);
  // The 48 forecast keys are joined by 5 air-quality keys with the prefix aq_, which exist just
  // for hours that have an air-quality row.
  EXPECT_EQ(h.variables.size(), 48u + 5u);
  // The 7Timer classes of the same UTC instant.
  EXPECT_EQ(f.hours[2].seeing, 3);
  EXPECT_EQ(f.hours[2].transparency, 4);
  EXPECT_FALSE(h.seeing);
  // The illumination is a fraction between 0 and 1, not a percentage.
  EXPECT_GT(h.moonIllumination, 0);
  EXPECT_LT(h.moonIllumination, 1);
}

// The order of the keys is part of the contract, so inserting or moving one changes this list too.
// The first hour is used because it has no air-quality row and therefore holds exactly these 48.
TEST(PointForecastRecords, VariablesHoldTheFortyEightKeysInOrder) {
  const std::vector<std::string> keys = {
      "weather_code", "temperature_2m", "apparent_temperature", "relative_humidity_2m", "dew_point_2m",
      "wet_bulb_temperature_2m", "precipitation_probability", "precipitation", "rain", "showers", "snowfall",
      "snow_depth", "evapotranspiration", "et0_fao_evapotranspiration", "total_column_integrated_water_vapour",
      "pressure_msl", "surface_pressure", "cloud_cover", "cloud_cover_low", "cloud_cover_mid", "cloud_cover_high",
      "visibility", "wind_speed_10m", "wind_speed_80m", "wind_speed_120m", "wind_speed_180m", "wind_direction_10m",
      "wind_direction_80m", "wind_direction_120m", "wind_direction_180m", "wind_gusts_10m", "temperature_80m",
      "temperature_120m", "temperature_180m", "uv_index", "uv_index_clear_sky", "direct_radiation", "cape",
      "convective_inhibition", "lifted_index", "vapour_pressure_deficit", "freezing_level_height",
      "boundary_layer_height", "temperature_250hPa", "relative_humidity_250hPa", "wind_speed_250hPa",
      "wind_direction_250hPa", "geopotential_height_250hPa"};
  const PointForecast f = parseBundle(recordsBundle());
  const auto& entries = f.hours[0].variables.entries();
  // This must stop the test on a mismatch, since the loop below indexes entries by the length of
  // keys.
  ASSERT_EQ(entries.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(entries[i].first, keys[i]) << i;
  // A key whose value is null stays in the list, so contains() and value() answer different
  // questions.
  EXPECT_EQ(f.hours[0].variables.value("snow_depth"), std::nullopt) << "present without a value";
  EXPECT_TRUE(f.hours[0].variables.contains("snow_depth"));
}

// The spread is the largest total minus the smallest and needs at least two models with a total. A
// model that reports just a total has it split evenly over three layers: 70 gives 70 / 3 each.
TEST(PointForecastRecords, ComparisonModelsAndTheirSpread) {
  const PointForecast f = parseBundle(recordsBundle());
  // Two models with totals 20 and 70: spread 50; the missing layers of icon are thirds.
  EXPECT_EQ(f.hours[0].cloudSpread, 50);
  EXPECT_EQ(forecastHourValue(f.hours[0], "gfs_seamless"), (ModelCloud{20, 5, 10, 5, 0}));
  EXPECT_EQ(forecastHourValue(f.hours[0], "icon_seamless"), (ModelCloud{70, 70.0 / 3, 70.0 / 3, 70.0 / 3, {}}));
  // One model with a total: no spread; a total of 45 alone gives layers of 15.
  EXPECT_EQ(f.hours[1].cloudSpread, std::nullopt);
  EXPECT_EQ(forecastHourValue(f.hours[1], "gfs_seamless"), (ModelCloud{45, 15, 15, 15, 0.1}));
  // A model without a total at this hour has no entry at all, rather than one with zeros.
  EXPECT_EQ(forecastHourValue(f.hours[1], "icon_seamless"), std::nullopt);
  EXPECT_EQ(forecastHourNumber(f.hours[2], "ecmwf_ifs025"), 90);
  EXPECT_EQ(forecastHourNumber(f.hours[2], "gfs_seamless"), std::nullopt);
  EXPECT_EQ(f.hours[2].cloudSpread, 10);
}

// The links are addresses of elements in the same list, so the checks compare pointers. A copy
// that kept the old addresses would point into another forecast and dangle once that one is gone.
TEST(PointForecastRecords, HoursLinkTheirNeighboursAndCopiesRelink) {
  const PointForecast f = parseBundle(recordsBundle());
  EXPECT_FALSE(f.hours[0].previous);
  EXPECT_EQ(f.hours[0].next.get(), &f.hours[1]);
  EXPECT_EQ(f.hours[1].previous.get(), &f.hours[0]);
  EXPECT_EQ(f.hours[1].next.get(), &f.hours[2]);
  EXPECT_FALSE(f.hours[2].next);
  // A copied forecast links its own hours, never the original's.
  PointForecast copy = f;
  EXPECT_EQ(copy.hours[1].previous.get(), &copy.hours[0]);
  EXPECT_EQ(copy.hours[1].next.get(), &copy.hours[2]);
  // A lone copied hour has no neighbours.
  const ForecastHour alone = f.hours[1];
  EXPECT_FALSE(alone.previous);
  EXPECT_FALSE(alone.next);
  // A moved list keeps its links.
  ForecastHours moved = std::move(copy.hours);
  // After the move, the links must match the addresses of the elements in their new owner.
  EXPECT_EQ(moved[1].next.get(), &moved[2]);
}

// The second day has daily arrays that end early. A short array gives a null for that day and
// leaves the key in place, so each day has the same 52 keys.
TEST(PointForecastRecords, DaysWithShortArraysAndAsHours) {
  const PointForecast f = parseBundle(recordsBundle());
  ASSERT_EQ(f.days.size(), 2u);
  const ForecastDayWind& second = f.days[1];
  EXPECT_EQ(second.date, base::DateTime::local(2025, 6, 2));
  EXPECT_EQ(second.values.size(), 52u) << "every daily key, null where the array ends";
  EXPECT_EQ(second.weatherCode, std::nullopt);
  EXPECT_EQ(dayValue(second, "temperature_2m_max"), 23);
  EXPECT_EQ(dayValue(second, "wind_gusts_10m_max"), std::nullopt);
  // An unknown key and a known key without a value both give none, so dayValue alone cannot tell
  // them apart.
  EXPECT_EQ(dayValue(second, "no_such_key"), std::nullopt);
  EXPECT_EQ(forecastDailyVariables().size(), 52u);

  // A day shown as an hour borrows the noon sun altitude and moon illumination and keeps the daily
  // variables. Fields without a daily counterpart stay at their defaults: total cloud 0,
  // temperature none.
  const ForecastHour day = dayAsForecastHour(f.days[0]);
  EXPECT_EQ(day.localTime, base::DateTime::local(2025, 6, 1));
  // Both times are the local start of the day; there is no conversion to UTC here.
  EXPECT_EQ(day.time, base::DateTime::local(2025, 6, 1));
  EXPECT_EQ(day.weatherCode, 61);
  EXPECT_EQ(day.windSpeed, 20);
  EXPECT_EQ(day.windGusts, 45);
  EXPECT_EQ(day.windDirection, 255);
  EXPECT_EQ(day.cloudTotal, 0);
  EXPECT_EQ(day.temperature, std::nullopt);
  EXPECT_EQ(day.sunAltitude, f.days[0].sunAltitudeAtNoon);
  EXPECT_EQ(day.moonAltitude, 0);
  EXPECT_EQ(day.moonIllumination, f.days[0].moonIlluminationAtNoon);
  EXPECT_EQ(day.variables.size(), 52u);
  EXPECT_TRUE(day.modelClouds.empty());
  EXPECT_FALSE(day.previous);
}

TEST(PointForecastRecords, MissingFieldsDegradeAndBadValuesFail) {
  // A main answer with only times and temperatures: every other field at its
  // if-absent value, the side answers missing.
  const json bare = {{"hourly", {{"time", {"2025-06-01T12:00"}}, {"temperature_2m", {20}}}}};
  // A default json is null, which stands for a side answer that did not arrive; the parse goes on
  // without it.
  const PointForecast f = parseForecastAnswer(bare, json(), json(), json(), std::nullopt, false, 47.5, 8.25);
  ASSERT_EQ(f.hours.size(), 1u);
  EXPECT_EQ(f.hours[0].time, base::DateTime::utc(2025, 6, 1, 12)) << "no utc_offset_seconds: 0";
  EXPECT_EQ(f.hours[0].cloudTotal, 0);
  EXPECT_EQ(f.hours[0].weatherCode, std::nullopt);
  EXPECT_EQ(f.hours[0].visibilityKm, std::nullopt);
  EXPECT_TRUE(f.hours[0].modelClouds.empty());
  EXPECT_EQ(f.hours[0].cloudSpread, std::nullopt);
  EXPECT_TRUE(f.days.empty());
  // No hourly times: the answer is bad data.
  json noTimes = recordsBundle();
  // Without times no value can be placed, so this one gap is an error although other missing
  // series are not.
  noTimes["main"]["hourly"].erase("time");
  try {
    parseBundle(noTimes);
    // Reached when nothing was thrown. FAIL also leaves the test function, so the cases below are
    // then not run.
    FAIL() << "no times parsed";
  } catch (const ForecastAnswerError& e) {
    EXPECT_EQ(e.kind(), ForecastAnswerError::Kind::missingTimes);
  }
  // A value that is not a number fails the whole parse, naming the value.
  json text = recordsBundle();
  // Just one element is spoiled, so the message must carry the series and the index, not merely
  // the series.
  text["main"]["hourly"]["cape"][1] = "high";
  try {
    parseBundle(text);
    FAIL() << "a text value parsed";
  } catch (const ForecastAnswerError& e) {
    EXPECT_EQ(e.kind(), ForecastAnswerError::Kind::type);
    EXPECT_NE(std::string(e.what()).find("hourly.cape[1]"), std::string::npos) << e.what();
  }
  // Not JSON at all: the decoder refuses it before the parser sees it.
  EXPECT_THROW((void)json::parse(R"({"hourly": {"time": ["2025-06-01T12:00"], "temperature_2m": [20,)"),
               json::parse_error);
  // No temperature anywhere: the model does not cover the place.
  json cold = recordsBundle();
  cold["main"]["hourly"].erase("temperature_2m");
  // This is a different error type from the bad-data cases above, so callers can tell an uncovered
  // place from a malformed answer. The daily maxima still in the bundle do not make up for the
  // hourly series.
  EXPECT_THROW(parseBundle(cold), ForecastServiceError);
}

}  // namespace
}  // namespace orvane::weather
