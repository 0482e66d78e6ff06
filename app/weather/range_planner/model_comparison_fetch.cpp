/*
 * Serves the comparison models' forecasts either from a process-wide map keyed by request URL or
 * from one awaited call whose body is split by model. The URL is built first because it is both
 * the lookup key and what is sent. Reuse returns before the quota check, so a stored answer is
 * still handed out while the quota block is in force.
 */
#include "weather/range_planner/model_comparison_fetch.h"

#include <utility>

#include "platform/core/log.h"
#include "weather/forecast/forecast_json_fetch.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/range_planner/core/model_comparison_answer.h"

namespace orvane::weather {
namespace {

constexpr base::Duration kReuseAge = base::Duration::minutes(30);

struct StoredComparison {
  base::DateTime storedAt;
  std::map<std::string, PointForecast> forecasts;
};

// By full request URL; an entry is only ever replaced by a newer answer.
std::map<std::string, StoredComparison>& rangeForecastCache() {
  static std::map<std::string, StoredComparison> stored;
  return stored;
}

}  // namespace

QCoro::Task<std::map<std::string, PointForecast>> fetchRangeModelForecasts(base::DateTime firstHour,
                                                                           base::DateTime lastHour, bool force,
                                                                           double latitude, double longitude) {
  const std::string url =
      rangeModelForecastsUrl(currentForecastRequestContext(), firstHour, lastHour, latitude, longitude);
  const auto stored = rangeForecastCache().find(url);
  // The comparison is strict: an entry 29 minutes old is reused, one exactly 30 minutes old is
  // fetched again.
  if (!force && stored != rangeForecastCache().end() &&
      base::DateTime::now().difference(stored->second.storedAt) < kReuseAge) {
    // A copy: co_return moves what it is given, and the stored answer stays.
    std::map<std::string, PointForecast> reused = stored->second.forecasts;
    co_return reused;
  }
  throwForecastQuotaIfBlocked();
  // Other calls may change the map during this wait, so the result is later written by key. If
  // this throws, an older entry stays as it was.
  const ForecastJsonResult answer = co_await getForecastJson(url, "models");
  RangeModelForecasts split = splitRangeModelForecasts(answer.body, answer.fetchedAt, answer.fromCache, latitude,
                                                       longitude);
  for (const std::string& reason : split.leftOut) platform::logLine("[weather_range] model left out: " + reason);
  // Copies the forecasts, so it has to come before the move below.
  rangeForecastCache()[url] = StoredComparison{base::DateTime::now(), split.forecasts};
  co_return std::move(split.forecasts);
}

void resetRangeForecastCacheForTesting() { rangeForecastCache().clear(); }

}  // namespace orvane::weather
