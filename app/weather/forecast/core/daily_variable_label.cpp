/*
 * Builds a display label by splitting a variable key into base and suffix, looking each up in a
 * fixed table and joining the results. "uv_index_clear_sky_max" becomes "uv_index_clear_sky" and "
 * Max", and so "Clear-sky UV Max".
 */
#include "weather/forecast/core/daily_variable_label.h"

#include <array>
#include <utility>

namespace orvane::weather {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Each label carries its own leading space, so a key without a suffix gets no trailing blank. No
// suffix here is the ending of another, so their order does not affect the match.
constexpr std::array<Pair, 5> kSuffixes{{
    {"_max", " Max"},
    {"_min", " Min"},
    {"_mean", " Avg"},
    {"_sum", " Sum"},
    {"_dominant", " Dominant"},
}};

// Keys stand here without their suffix and must match the whole base, so "precipitation_hours"
// never falls under "precipitation".
constexpr std::array<Pair, 25> kBaseLabels{{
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
}};

}  // namespace

std::string dailyVariableLabel(std::string_view key) {
  std::string_view base = key;
  std::string_view word;
  for (const auto& [suffix, label] : kSuffixes) {
    // The size check comes first because substr needs a start within the key.
    if (key.size() >= suffix.size() && key.substr(key.size() - suffix.size()) == suffix) {
      base = key.substr(0, key.size() - suffix.size());
      word = label;
      break;
    }
  }
  // Stays as the label when no table row matches.
  std::string text(base);
  for (const auto& [baseKey, label] : kBaseLabels) {
    if (baseKey == base) {
      text = label;
      break;
    }
  }
  return text + std::string(word);
}

}  // namespace orvane::weather
