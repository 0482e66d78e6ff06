#include "weather/sun_imagery/flare_forecast_source.h"

#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {

QCoro::Task<common::FetchResult<std::vector<FlareForecastDay>>> fetchFlareForecast() {
  using Result = common::FetchResult<std::vector<FlareForecastDay>>;
  const std::string url = swpcProductUrl(kThreeDayForecastPath);
  const base::DateTime now = base::DateTime::now();
  // A text without the forecast table is never kept: the last good one stands in.
  auto readsAsDays = [&now](const std::string& body) { return readFlareForecastDays(body, now); };
  common::CachedFetchOptions options{.timeout = kFlareForecastTimeout};
  common::CachedReadResult<std::vector<FlareForecastDay>> read =
      co_await common::fetchCachedRead(url, "sun", std::move(options), std::move(readsAsDays));
  const common::CachedTextResult& fetched = read.fetched;
  if (read.value) {
    co_return Result{.value = std::move(read.value), .fetchedAt = fetched.fetchedAt, .fromCache = fetched.fromCache};
  }
  if (fetched.body || fetched.badReply) co_return Result{.outcome = common::FetchOutcome::badData};
  if (fetched.statusCode) {
    co_return Result{.outcome = *fetched.statusCode == 404 ? common::FetchOutcome::notFound
                                                            : common::FetchOutcome::server};
  }
  if (!fetched.error) co_return Result{.outcome = common::FetchOutcome::server};
  platform::logLine("flare forecast fetch failed: " + platform::describeError(fetched.error));
  co_return Result{.outcome = common::fetchOutcomeOfError(fetched.error)};
}

}  // namespace orvane::weather
