#pragma once

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/forecast_request_urls.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// The hourly values asked of each comparison model, in request order.
inline constexpr std::array<std::string_view, 16> kRangeModelHourlyVariables{
    "weather_code",     "temperature_2m",  "dew_point_2m",     "wind_speed_10m",
    "wind_gusts_10m",   "wind_direction_10m", "cloud_cover",   "cloud_cover_low",
    "cloud_cover_mid",  "cloud_cover_high", "precipitation_probability", "precipitation",
    "rain",             "showers",         "snowfall",         "freezing_level_height"};

// The one forecast request for the three comparison models from the date of
// the window's first hour to the date of its last hour ("2026-06-15").
std::string rangeModelForecastsUrl(const ForecastRequestContext& context, const base::DateTime& firstHour,
                                   const base::DateTime& lastHour, double lat, double lng);

// The comparison models read from one answer, in the fixed model order, and
// why a model that had values was still left out.
struct RangeModelForecasts {
  std::map<std::string, PointForecast> forecasts;
  std::vector<std::string> leftOut;  // "<model>: <reason>"
};

// Splits the answer into one forecast per model, as if each had been asked
// alone: its hourly values are the keys with the model's suffix
// ("cloud_cover_gfs_seamless"). A model without one non-null value (it does
// not cover the place or dates), or whose values cannot be read, is left out;
// an answer without "hourly" gives no model. Throws ForecastAnswerError only
// for an answer that is not a JSON object.
RangeModelForecasts splitRangeModelForecasts(const nlohmann::json& answer, std::optional<base::DateTime> fetchedAt,
                                             bool fromCache, double lat, double lng);

}  // namespace orvane::weather
