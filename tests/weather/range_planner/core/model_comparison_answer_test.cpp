/*
 * Checks both ends of the model comparison: the address that asks for three models at once, and
 * the splitting of the single JSON answer into one forecast per model. A model can end up in the
 * forecasts, in the left-out list with a reason, or in neither when it brought no values. Trouble
 * with one model must not cost the others theirs; only an answer that is no JSON object is refused
 * as a whole.
 */
#include "weather/range_planner/core/model_comparison_answer.h"

#include <gtest/gtest.h>

#include "base/json_parse.h"
#include "weather/forecast/core/forecast_service_error.h"

namespace orvane::weather {
namespace {

using base::DateTime;

nlohmann::json answer(const char* text) { return base::parseJson(text); }

// Fixes the arguments that the answer tests do not vary, so each test shows only its JSON.
RangeModelForecasts split(const char* text) {
  return splitRangeModelForecasts(answer(text), std::nullopt, false, 47.4, 8.5);
}

TEST(ModelComparisonAnswerTest, TheRequestAsksEachVariableOfTheThreeModelsForTheDatesOfTheWindow) {
  ForecastRequestContext context;
  context.hosts.forecast = "http://free";
  context.hosts.forecastCustomer = "http://customer";
  // 22:00 to 02:00: the last whole hour is 01:00 of the next day.
  const std::string url =
      rangeModelForecastsUrl(context, DateTime::local(2026, 6, 15, 22), DateTime::local(2026, 6, 16, 1), 47.4, 8.5);
  // Coordinates are written with three decimals. The dates are those of the first and last hour,
  // so a window across midnight asks for two days.
  EXPECT_EQ(url,
            "http://free/v1/forecast?latitude=47.400&longitude=8.500&hourly=weather_code,temperature_2m,"
            "dew_point_2m,wind_speed_10m,wind_gusts_10m,wind_direction_10m,cloud_cover,cloud_cover_low,"
            "cloud_cover_mid,cloud_cover_high,precipitation_probability,precipitation,rain,showers,snowfall,"
            "freezing_level_height&models=gfs_seamless,icon_seamless,ecmwf_ifs025&start_date=2026-06-15"
            "&end_date=2026-06-16&timezone=auto");
  // Setting a key does two things: the request goes to the customer host, and the key is appended
  // as the last parameter.
  context.weatherApiKey = "k";
  const std::string keyed =
      rangeModelForecastsUrl(context, DateTime::local(2026, 1, 5, 20), DateTime::local(2026, 1, 5, 23), -33.8688, 151.2093);
  // Searching backwards from position 0 can only match at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(keyed.rfind("http://customer/v1/forecast?latitude=-33.869&longitude=151.209&", 0), 0u) << keyed;
  EXPECT_NE(keyed.find("&start_date=2026-01-05&end_date=2026-01-05&timezone=auto&apikey=k"), std::string::npos)
      << keyed;
}

TEST(ModelComparisonAnswerTest, EachModelGetsItsOwnHoursAndAModelWithOnlyNullsIsLeftOut) {
  // Each column name ends in its model's name, and that ending decides which forecast a value
  // belongs to. All columns share one time list, so a value's index is its hour.
  const RangeModelForecasts result =
      split(R"({"utc_offset_seconds":3600,"hourly":{"time":["2026-06-15T21:00","2026-06-15T22:00"],)"
            R"("temperature_2m_gfs_seamless":[12,11],"cloud_cover_gfs_seamless":[10,20],)"
            R"("cloud_cover_low_gfs_seamless":[5,6],"precipitation_gfs_seamless":[0.1,null],)"
            R"("temperature_2m_icon_seamless":[null,null],"cloud_cover_icon_seamless":[null,null],)"
            R"("temperature_2m_ecmwf_ifs025":[null,null],"cloud_cover_ecmwf_ifs025":[null,null]}})");
  ASSERT_EQ(result.forecasts.size(), 1u);
  // The two models with nothing but nulls are not reported as left out: having no data is no
  // error.
  EXPECT_TRUE(result.leftOut.empty());
  const PointForecast& gfs = result.forecasts.at("gfs_seamless");
  ASSERT_EQ(gfs.hours.size(), 2u);
  EXPECT_EQ(gfs.hours[1].cloudTotal, 20);
  EXPECT_EQ(gfs.hours[0].cloudLow, 5);
  EXPECT_EQ(gfs.hours[0].precipitation, 0.1);
  // The answer's times are taken as wall-clock times as they stand, without shifting them by the
  // offset.
  EXPECT_EQ(gfs.hours[0].localTime, DateTime::local(2026, 6, 15, 21));
}

TEST(ModelComparisonAnswerTest, AModelWhoseValuesCannotBeReadIsLeftOutWithItsReasonAndTheOthersStay) {
  struct Case {
    const char* name;
    const char* gfs;  // the GFS part of the hourly object
  };
  // Each fragment spoils GFS alone, while ICON in the same answer stays readable and must come
  // through.
  const Case cases[] = {
      {"a text where a number belongs", R"("temperature_2m_gfs_seamless":["warm"])"},
      {"no temperature at all", R"("cloud_cover_gfs_seamless":[40])"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string(R"({"hourly":{"time":["2026-06-15T21:00"],)") + c.gfs +
                             R"(,"temperature_2m_icon_seamless":[12],"cloud_cover_icon_seamless":[30]}})";
    const RangeModelForecasts result = splitRangeModelForecasts(answer(text.c_str()), std::nullopt, false, 0, 0);
    EXPECT_FALSE(result.forecasts.contains("gfs_seamless")) << c.name;
    EXPECT_TRUE(result.forecasts.contains("icon_seamless")) << c.name;
    ASSERT_EQ(result.leftOut.size(), 1u) << c.name;
    // The reason starts with the model's name, so an entry can be traced to its model.
    EXPECT_EQ(result.leftOut[0].rfind("gfs_seamless: ", 0), 0u) << result.leftOut[0];
  }
  // Unreadable times spoil every model that has values.
  const RangeModelForecasts badTimes =
      split(R"({"hourly":{"time":["yesterday"],"temperature_2m_gfs_seamless":[1]}})");
  EXPECT_TRUE(badTimes.forecasts.empty());
  // Only GFS has values here, so there is one entry and not three.
  EXPECT_EQ(badTimes.leftOut.size(), 1u);
}

TEST(ModelComparisonAnswerTest, AnAnswerWithoutHourlyValuesGivesNoModelAndOneThatIsNoObjectIsRejected) {
  // An object that reports an error simply has no hourly values, so it yields no models and does
  // not throw.
  for (const char* text : {R"({})", R"({"hourly":[]})", R"({"hourly":{"time":["2026-06-15T21:00"]}})",
                           R"({"error":true,"reason":"oops"})"}) {
    const RangeModelForecasts result = split(text);
    EXPECT_TRUE(result.forecasts.empty()) << text;
    EXPECT_TRUE(result.leftOut.empty()) << text;
  }
  try {
    // A list at the top level must throw. Reaching the next line means it was accepted, which is
    // recorded as a failure.
    split("[]");
    ADD_FAILURE() << "accepted a list";
  } catch (const ForecastAnswerError& error) {
    EXPECT_NE(std::string(error.what()).find("model comparison answer"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace orvane::weather
