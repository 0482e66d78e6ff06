/*
 * Checks the text of the sounding request and the range of days it may cover. The model picks both
 * the pressure levels and the host, and the context supplies the key, which goes only into the
 * forecast address here.
 */
#include "weather/forecast/core/sounding_request.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

TEST(SoundingRequest, LevelsVariablesHostsAndKey) {
  ForecastRequestContext context;
  context.weatherApiKey = "k1";
  EXPECT_EQ(soundingPressureLevels(std::nullopt).size(), 24u);
  EXPECT_EQ(soundingPressureLevels(std::string("google_weathernext2_ensemble_mean")).size(), 13u);
  const std::string url = soundingUrl(context, std::string("icon_seamless"), "2024-06-15", 47.37654, 8.5);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  // Coordinates are written with four decimals, so 8.5 becomes 8.5000.
  EXPECT_EQ(url.rfind("https://customer-api.open-meteo.com/v1/forecast?latitude=47.3765&longitude=8.5000&hourly="
                      "temperature_1000hPa,relative_humidity_1000hPa,geopotential_height_1000hPa,cloud_cover_1000hPa,"
                      "wind_speed_1000hPa,wind_direction_1000hPa,temperature_975hPa",
                      0),
            0u)
      << url;
  EXPECT_NE(url.find("wind_direction_30hPa&start_date=2024-06-15&end_date=2024-06-15&timezone=auto"
                     "&models=icon_seamless&apikey=k1"),
            std::string::npos)
      << url;
  const std::string ensemble =
      soundingUrl(context, std::string("google_weathernext2_ensemble_mean"), "2024-06-15", 1, 2);
  EXPECT_EQ(ensemble.rfind("https://ensemble-api.open-meteo.com/v1/ensemble?", 0), 0u) << ensemble;
  EXPECT_EQ(ensemble.find("apikey"), std::string::npos) << "the ensemble endpoint takes no key";
  // The ensemble model's shorter list of 13 levels does not include 30 hPa, the last level of the
  // default list.
  EXPECT_EQ(ensemble.find("_30hPa"), std::string::npos);
  context.weatherApiKey.clear();
  EXPECT_EQ(soundingUrl(context, std::nullopt, "2024-06-15", 1, 2).find("models="), std::string::npos);
}

TEST(SoundingRequest, DaysFromFiveBackToFifteenAhead) {
  // Both ends of the range count as within reach.
  EXPECT_FALSE(soundingDayInReach(-6));
  EXPECT_TRUE(soundingDayInReach(-5));
  EXPECT_TRUE(soundingDayInReach(15));
  EXPECT_FALSE(soundingDayInReach(16));
}

}  // namespace
}  // namespace orvane::weather
