#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "weather/daily/core/daily_weather_record.h"

namespace orvane::weather {

// Preference keys of the Open-Meteo services' addresses; each defaults to the
// public service, a deployment or a test points it elsewhere.
inline constexpr const char* kOpenMeteoForecastBaseUrlKey = "daily_weather.forecast_base_url";
inline constexpr const char* kDefaultOpenMeteoForecastBaseUrl = "https://api.open-meteo.com";
inline constexpr const char* kOpenMeteoArchiveBaseUrlKey = "daily_weather.archive_base_url";
inline constexpr const char* kDefaultOpenMeteoArchiveBaseUrl = "https://archive-api.open-meteo.com";
inline constexpr const char* kOpenMeteoHistoricalBaseUrlKey = "daily_weather.historical_forecast_base_url";
inline constexpr const char* kDefaultOpenMeteoHistoricalBaseUrl = "https://historical-forecast-api.open-meteo.com";

// The three addresses as the settings give them now.
DailyWeatherServices dailyWeatherServices();

// The JSON map at `url` through the card cache (kind "weather_cal", 3 hours);
// none for no body, an empty body, a body that is not a JSON map, or any
// failure (logged). Never throws.
QCoro::Task<std::optional<nlohmann::json>> fetchWeatherJson(std::string url);

// The daily records of the days from `start` to `end` (local dates) seen from
// the local date of `reference`: the forecast request first, then the
// archive or historical-forecast request, merged; a failed request leaves its
// days without a record.
QCoro::Task<DailyWeatherMap> fetchDailyWeather(DailyWeatherDate start, DailyWeatherDate end,
                                               base::DateTime reference, double latitude, double longitude);

// The calendar's weather cells: day key (year × 10000 + month × 100 + day)
// of every local day from start to end, both included, to its record or none.
// Empty without a request when end is before start.
using DailyWeatherCells = std::map<std::int64_t, std::optional<DailyWeatherRecord>>;
QCoro::Task<DailyWeatherCells> dailyWeatherCells(DailyWeatherDate start, DailyWeatherDate end,
                                                 base::DateTime reference, double latitude, double longitude);

}  // namespace orvane::weather
