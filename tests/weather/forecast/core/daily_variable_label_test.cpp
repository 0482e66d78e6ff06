/*
 * Checks how the key of a daily variable becomes a readable label: an aggregate suffix is taken
 * off and added again as a word, and the remaining base key is looked up. A base that is not known
 * keeps its raw text. Both tests walk a table and print the key on a failure.
 */
#include "weather/forecast/core/daily_variable_label.h"

#include <gtest/gtest.h>

#include <utility>

namespace orvane::weather {
namespace {

// These keys must come back with no word added. The ending of precipitation_hours is part of a
// base key and not a suffix to strip.
TEST(DailyVariableLabel, EveryBaseKeyHasItsLabel) {
  const std::pair<const char*, const char*> table[] = {
      {"weather_code", "Weather (wmo code)"},
      {"temperature_2m", "Temperature"},
      {"apparent_temperature", "Apparent Temp"},
      {"wet_bulb_temperature_2m", "Wet-bulb Temp"},
      {"relative_humidity_2m", "Humidity"},
      {"dew_point_2m", "Dew Point"},
      {"precipitation", "Precipitation"},
      {"precipitation_hours", "Precip Hours"},
      {"precipitation_probability", "Precip Probability"},
      {"rain", "Rain"},
      {"showers", "Showers"},
      {"snowfall", "Snowfall"},
      {"snowfall_water_equivalent", "Snow Water Eq."},
      {"pressure_msl", "Sea-level Pressure"},
      {"surface_pressure", "Surface Pressure"},
      {"cloud_cover", "Cloud Cover"},
      {"visibility", "Visibility"},
      {"wind_speed_10m", "Wind Speed"},
      {"wind_gusts_10m", "Wind Gusts"},
      {"wind_direction_10m", "Wind Direction"},
      {"uv_index", "UV Index"},
      {"uv_index_clear_sky", "Clear-sky UV"},
      {"cape", "CAPE"},
      {"et0_fao_evapotranspiration", "ET₀ Evapotranspiration"},
      {"vapour_pressure_deficit", "Vapour Pressure Deficit"},
  };
  for (const auto& [key, label] : table) EXPECT_EQ(dailyVariableLabel(key), label) << key;
}

TEST(DailyVariableLabel, SuffixesAddTheirWordAndUnknownBasesStay) {
  // Only the suffix goes, so uv_index_clear_sky_max is looked up as uv_index_clear_sky and not as
  // uv_index. In x_min_max just _max is removed; x_min is then an unknown base and stays as it is.
  const std::pair<const char*, const char*> table[] = {
      {"temperature_2m_max", "Temperature Max"},
      {"temperature_2m_min", "Temperature Min"},
      {"cloud_cover_mean", "Cloud Cover Avg"},
      {"precipitation_sum", "Precipitation Sum"},
      {"wind_direction_10m_dominant", "Wind Direction Dominant"},
      {"uv_index_clear_sky_max", "Clear-sky UV Max"},
      {"et0_fao_evapotranspiration_sum", "ET₀ Evapotranspiration Sum"},
      {"foo_bar_mean", "foo_bar Avg"},
      {"foo", "foo"},
      // Only the first suffix in list order counts.
      {"x_min_max", "x_min Max"},
  };
  for (const auto& [key, label] : table) EXPECT_EQ(dailyVariableLabel(key), label) << key;
}

}  // namespace
}  // namespace orvane::weather
