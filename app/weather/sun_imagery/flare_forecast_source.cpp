/*
 * Fetches SWPC's 3-day forecast text through the response cache and turns the outcome into either
 * the forecast days or one source error. The reader handed to the cache decides whether a body is
 * usable. Without a value, the causes are tried in a fixed order: unusable text, HTTP status, then
 * the client's error.
 */
#include "weather/sun_imagery/flare_forecast_source.h"

#include "common/net/cached_fetch.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {

QCoro::Task<common::SourceResult<common::Fetched<std::vector<FlareForecastDay>>>> fetchFlareForecast() {
  using Days = std::vector<FlareForecastDay>;
  constexpr const char* kSource = "SWPC 3-day forecast";
  const std::string url = swpcProductUrl(kThreeDayForecastPath);
  // Lives in the coroutine's frame, so the reader's reference to it holds across the co_await.
  const base::DateTime now = base::DateTime::now();
  // A text without the forecast table is never kept: the last good one stands in.
  auto readsAsDays = [&now](const std::string& body) { return readFlareForecastDays(body, now); };
  common::CachedFetchOptions options{.timeout = kFlareForecastTimeout};
  common::CachedReadResult<std::vector<FlareForecastDay>> read =
      co_await common::fetchCachedRead(url, "sun", std::move(options), std::move(readsAsDays));
  const common::CachedTextResult& fetched = read.fetched;
  // The value may come from the cache, so its fetch time and the fromCache flag go along.
  if (read.value) {
    co_return common::Fetched<Days>{
        .value = std::move(*read.value), .fetchedAt = fetched.fetchedAt, .fromCache = fetched.fromCache};
  }
  if (fetched.body || fetched.badReply) {
    co_return common::sourceErrorOfOutcome(kSource, common::FetchOutcome::badData, "the text holds no forecast table");
  }
  if (fetched.statusCode) co_return common::sourceErrorOfStatus(kSource, *fetched.statusCode);
  // With no body, status or exception left to explain the failure, it counts as the server's.
  if (!fetched.error) co_return common::sourceErrorOfOutcome(kSource, common::FetchOutcome::server);
  const std::string failure = platform::describeError(fetched.error);
  platform::logLine("flare forecast fetch failed: " + failure);
  // The client's "no network" counts as unreachable, as for every card.
  co_return common::sourceErrorOfOutcome(kSource, common::fetchOutcomeOfError(fetched.error), failure);
}

}  // namespace orvane::weather
