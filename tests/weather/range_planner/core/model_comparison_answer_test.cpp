#include "weather/range_planner/core/model_comparison_answer.h"

#include <gtest/gtest.h>

#include "base/json_parse.h"
#include "weather/forecast/core/forecast_service_error.h"

namespace orvane::weather {
namespace {

nlohmann::json answer(const char* text) { return base::parseJson(text); }

TEST(ModelComparisonAnswerTest, TheRequestAsksTheThreeModelsForTheDates) {
  ForecastRequestContext context;
  context.hosts.forecast = "http://free";
  context.hosts.forecastCustomer = "http://customer";
  const std::string url = modelComparisonUrl(context, "2026-06-15", "2026-06-16", 47.4, 8.5);
  EXPECT_EQ(url.rfind("http://free/v1/forecast?latitude=47.400&longitude=8.500&hourly=", 0), 0u) << url;
  EXPECT_NE(url.find("&models=gfs_seamless,icon_seamless,ecmwf_ifs025&start_date=2026-06-15&end_date=2026-06-16"
                     "&timezone=auto"),
            std::string::npos)
      << url;
  EXPECT_EQ(url.find("apikey"), std::string::npos);
  context.weatherApiKey = "k";
  const std::string keyed = modelComparisonUrl(context, "2026-06-15", "2026-06-15", 47.4, 8.5);
  EXPECT_EQ(keyed.rfind("http://customer/", 0), 0u);
  EXPECT_NE(keyed.find("&apikey=k"), std::string::npos);
}

TEST(ModelComparisonAnswerTest, EachModelGetsItsOwnHoursAndAModelWithoutValuesIsLeftOut) {
  const auto forecasts = parseModelComparison(
      answer(R"({"utc_offset_seconds":3600,"hourly":{"time":["2026-06-15T21:00","2026-06-15T22:00"],)"
             R"("temperature_2m_gfs_seamless":[12,11],"cloud_cover_gfs_seamless":[10,20],)"
             R"("cloud_cover_low_gfs_seamless":[5,6],"precipitation_gfs_seamless":[0.1,null],)"
             R"("temperature_2m_icon_seamless":[13,12],"cloud_cover_icon_seamless":[70,80],)"
             R"("temperature_2m_ecmwf_ifs025":[null,null],"cloud_cover_ecmwf_ifs025":[null,null]}})"),
      std::nullopt, false, 47.4, 8.5);
  ASSERT_EQ(forecasts.size(), 2u);
  const PointForecast& gfs = forecasts.at("gfs_seamless");
  ASSERT_EQ(gfs.hours.size(), 2u);
  EXPECT_EQ(gfs.hours[1].cloudTotal, 20);
  EXPECT_EQ(gfs.hours[0].cloudLow, 5);
  EXPECT_EQ(gfs.hours[0].precipitation, 0.1);
  EXPECT_EQ(gfs.hours[0].localTime, base::DateTime::local(2026, 6, 15, 21));
  EXPECT_EQ(forecasts.at("icon_seamless").hours[0].cloudTotal, 70);
  EXPECT_FALSE(forecasts.contains("ecmwf_ifs025"));
}

TEST(ModelComparisonAnswerTest, AnAnswerItCannotReadIsRejectedWithItsReason) {
  const char* bad[] = {
      R"([])",
      R"({"error":true,"reason":"oops"})",
      R"({"hourly":{"cloud_cover_gfs_seamless":[1]}})",
      R"({"hourly":{"time":"2026-06-15T21:00","temperature_2m_gfs_seamless":[1]}})",
      R"({"hourly":{"time":["2026-06-15T21:00"],"temperature_2m_gfs_seamless":["warm"]}})",
      R"({"hourly":{"time":["yesterday"],"temperature_2m_gfs_seamless":[1]}})",
  };
  for (const char* text : bad) {
    try {
      parseModelComparison(answer(text), std::nullopt, false, 47.4, 8.5);
      ADD_FAILURE() << "accepted " << text;
    } catch (const ForecastAnswerError& error) {
      EXPECT_NE(std::string(error.what()).find("answer"), std::string::npos) << error.what();
    }
  }
  // Times without any model's values: no model.
  EXPECT_TRUE(parseModelComparison(answer(R"({"hourly":{"time":["2026-06-15T21:00"]}})"), std::nullopt, false, 0, 0)
                  .empty());
}

}  // namespace
}  // namespace orvane::weather
