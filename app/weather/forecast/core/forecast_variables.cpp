/*
 * Holds the fixed lists of variable and model names that the request builders put into their URLs,
 * and the function that joins them with commas. Each list is a function-local static: it is built
 * on the first call, which C++ makes thread-safe, and the returned reference then stays valid for
 * later calls. The names are sent to the service as they stand, so a misspelt one becomes part of
 * the request. Adding or removing a name changes each request that uses the list.
 */
#include "weather/forecast/core/forecast_variables.h"

namespace orvane::weather {

// Used by the forecast request and by the archive request, so a new key is asked of both
// endpoints. Keys with a height or pressure suffix, such as wind_speed_80m or temperature_250hPa,
// are separate variables and have to be listed one by one.
const std::vector<std::string>& forecastHourlyVariables() {
  static const std::vector<std::string> keys{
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
  return keys;
}

// Also shared by the forecast and archive requests. A daily key names its summary in the suffix,
// so the maximum, minimum and mean of one quantity are three entries.
const std::vector<std::string>& forecastDailyVariables() {
  static const std::vector<std::string> keys{
      "weather_code", "temperature_2m_max", "temperature_2m_min", "temperature_2m_mean",
      "apparent_temperature_max", "apparent_temperature_min", "apparent_temperature_mean",
      "wet_bulb_temperature_2m_max", "wet_bulb_temperature_2m_min", "wet_bulb_temperature_2m_mean",
      "relative_humidity_2m_max", "relative_humidity_2m_min", "relative_humidity_2m_mean", "dew_point_2m_max",
      "dew_point_2m_min", "dew_point_2m_mean", "precipitation_sum", "rain_sum", "showers_sum", "snowfall_sum",
      "snowfall_water_equivalent_sum", "precipitation_hours", "precipitation_probability_max",
      "precipitation_probability_min", "precipitation_probability_mean", "pressure_msl_max", "pressure_msl_min",
      "pressure_msl_mean", "surface_pressure_max", "surface_pressure_min", "surface_pressure_mean",
      "cloud_cover_max", "cloud_cover_min", "cloud_cover_mean", "visibility_max", "visibility_min",
      "visibility_mean", "wind_speed_10m_max", "wind_speed_10m_min", "wind_speed_10m_mean", "wind_gusts_10m_max",
      "wind_gusts_10m_min", "wind_gusts_10m_mean", "wind_direction_10m_dominant", "uv_index_max",
      "uv_index_clear_sky_max", "cape_max", "cape_min", "cape_mean", "et0_fao_evapotranspiration",
      "et0_fao_evapotranspiration_sum", "vapour_pressure_deficit_max"};
  return keys;
}

// Each of these keys also stands in the hourly forecast list, so a reader of the forecast keys can
// read them under the same names. Keys outside this list, such as precipitation_probability or
// wind_gusts_10m, are not requested from the ensemble endpoint.
const std::vector<std::string>& ensembleHourlyVariables() {
  static const std::vector<std::string> keys{
      "weather_code",     "temperature_2m",  "precipitation",   "rain",           "snowfall",
      "pressure_msl",     "surface_pressure", "cloud_cover",    "cloud_cover_low", "cloud_cover_mid",
      "cloud_cover_high", "wind_speed_10m",  "wind_direction_10m"};
  return keys;
}

// Likewise a subset of the daily forecast list, without the daily values of humidity, visibility,
// gusts and UV.
const std::vector<std::string>& ensembleDailyVariables() {
  static const std::vector<std::string> keys{
      "weather_code",         "temperature_2m_max",  "temperature_2m_min",   "temperature_2m_mean",
      "precipitation_sum",    "rain_sum",            "snowfall_sum",         "precipitation_hours",
      "pressure_msl_max",     "pressure_msl_min",    "pressure_msl_mean",    "surface_pressure_max",
      "surface_pressure_min", "surface_pressure_mean", "cloud_cover_max",    "cloud_cover_min",
      "cloud_cover_mean",     "wind_speed_10m_max",  "wind_speed_10m_min",   "wind_speed_10m_mean",
      "wind_direction_10m_dominant"};
  return keys;
}

// Used for both current and past air quality, which keeps the two answers alike.
const std::vector<std::string>& airQualityVariables() {
  static const std::vector<std::string> keys{"pm10", "pm2_5", "dust", "aerosol_optical_depth", "us_aqi"};
  return keys;
}

// These are model ids for the "&models=" parameter, not variables, though the same join writes
// them.
const std::vector<std::string>& cloudComparisonModels() {
  static const std::vector<std::string> models{"gfs_seamless", "icon_seamless", "ecmwf_ifs025"};
  return models;
}

std::string joinVariables(const std::vector<std::string>& items) {
  std::string joined;
  for (const std::string& item : items) {
    // The comma depends on the text so far, not on the position: "a", "b" gives "a,b" and an empty
    // list gives the empty text. An empty item at the front would leave no comma, so items should
    // not be empty. Nothing is escaped, which suits the lists here, as their names hold only
    // letters, digits and underscores.
    if (!joined.empty()) joined += ',';
    joined += item;
  }
  return joined;
}

}  // namespace orvane::weather
