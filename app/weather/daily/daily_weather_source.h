#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "common/net/source_result.h"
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
inline constexpr const char* kOpenMeteoAirQualityBaseUrlKey = "daily_weather.air_quality_base_url";
inline constexpr const char* kDefaultOpenMeteoAirQualityBaseUrl = "https://air-quality-api.open-meteo.com";

// The four addresses as the settings give them now.
DailyWeatherServices dailyWeatherServices();

// The JSON map at `url` through the card cache (kind "weather_cal", 3 hours),
// or why there is none: the request's failure, a status without a body, or a
// bad reply for an empty body or one that is not a JSON map. The source is
// named "Open-Meteo (<url without query>)". Never throws.
QCoro::Task<common::SourceResult<nlohmann::json>> fetchWeatherJson(std::string url);

// The daily records of a span, and the errors of the requests that gave none.
struct DailyWeatherFetch {
  DailyWeatherMap days{};
  std::vector<common::SourceError> failures{};
};

// The daily records of the days from `start` to `end` (local dates) seen from
// the local date of `reference`: the forecast request first, then the
// archive or historical-forecast request, merged; a failed request leaves its
// days without a record and adds its error.
QCoro::Task<DailyWeatherFetch> fetchDailyWeather(DailyWeatherDate start, DailyWeatherDate end,
                                                 base::DateTime reference, double latitude, double longitude);

// The calendar's weather cells: day key (year × 10000 + month × 100 + day)
// of every local day from start to end, both included, to its record or none.
// Empty without a request when end is before start. The errors of failed
// requests are logged, since the calendar has no place to show them.
using DailyWeatherCells = std::map<std::int64_t, std::optional<DailyWeatherRecord>>;
QCoro::Task<DailyWeatherCells> dailyWeatherCells(DailyWeatherDate start, DailyWeatherDate end,
                                                 base::DateTime reference, double latitude, double longitude);

}  // namespace orvane::weather
