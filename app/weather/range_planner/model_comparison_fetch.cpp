#include "weather/range_planner/model_comparison_fetch.h"

#include <utility>

#include "weather/forecast/forecast_json_fetch.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/range_planner/core/model_comparison_answer.h"
#include "weather/range_planner/core/range_chart_series.h"

namespace orvane::weather {
namespace {

constexpr base::Duration kReuseAge = base::Duration::minutes(30);

struct StoredComparison {
  base::DateTime storedAt;
  std::map<std::string, PointForecast> forecasts;
};

std::map<std::string, StoredComparison>& storedComparisons() {
  static std::map<std::string, StoredComparison> stored;
  return stored;
}

}  // namespace

QCoro::Task<std::map<std::string, PointForecast>> fetchModelComparison(base::DateTime firstDate,
                                                                       base::DateTime lastDate, bool refresh,
                                                                       double latitude, double longitude) {
  throwForecastQuotaIfBlocked();
  const std::string url =
      modelComparisonUrl(currentForecastRequestContext(), rangeDateText(firstDate), rangeDateText(lastDate), latitude, longitude);
  const auto stored = storedComparisons().find(url);
  if (!refresh && stored != storedComparisons().end() &&
      base::DateTime::now().difference(stored->second.storedAt) < kReuseAge) {
    // A copy: co_return moves what it is given, and the stored answer stays.
    std::map<std::string, PointForecast> reused = stored->second.forecasts;
    co_return reused;
  }
  const ForecastJsonResult answer = co_await getForecastJson(url, "models");
  std::map<std::string, PointForecast> forecasts =
      parseModelComparison(answer.body, answer.fetchedAt, answer.fromCache, latitude, longitude);
  storedComparisons()[url] = StoredComparison{base::DateTime::now(), forecasts};
  co_return forecasts;
}

void resetModelComparisonCacheForTesting() { storedComparisons().clear(); }

}  // namespace orvane::weather
