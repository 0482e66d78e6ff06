#include "weather/sun_imagery/flare_forecast_source.h"

#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {

QCoro::Task<common::FetchResult<std::vector<FlareForecastDay>>> fetchFlareForecast() {
  using Result = common::FetchResult<std::vector<FlareForecastDay>>;
  const std::string url = swpcProductUrl(kThreeDayForecastPath);
  common::CachedFetchOptions options{.timeout = kFlareForecastTimeout};
  const common::CachedTextResult fetched = co_await common::fetchCachedText(url, "sun", std::move(options));
  if (!fetched.body) {
    if (fetched.statusCode) {
      co_return Result{.outcome = *fetched.statusCode == 404 ? common::FetchOutcome::notFound
                                                              : common::FetchOutcome::server};
    }
    if (!fetched.error) co_return Result{.outcome = common::FetchOutcome::server};
    platform::logLine("flare forecast fetch failed: " + platform::describeError(fetched.error));
    co_return Result{.outcome = common::fetchOutcomeOfError(fetched.error)};
  }
  std::optional<std::vector<FlareForecastDay>> days = readFlareForecastDays(*fetched.body, base::DateTime::now());
  if (!days) co_return Result{.outcome = common::FetchOutcome::badData};
  co_return Result{.value = std::move(days), .fetchedAt = fetched.fetchedAt, .fromCache = fetched.fromCache};
}

}  // namespace orvane::weather
