/*
 * Fetches GOES X-ray flux samples and recent flares for a window ending now. Both functions answer
 * a failed fetch with an empty list, so a caller can't tell it from a window without data. The
 * flux goes through the response cache, while the flares are requested directly on each call.
 */
#include "weather/sun_imagery/goes_xray_source.h"

#include <exception>
#include <optional>

#include "base/json_parse.h"
#include "common/net/cached_fetch.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "weather/space_weather/space_weather_services.h"
#include "weather/sun_imagery/core/sun_frame_listing.h"

namespace orvane::weather {

QCoro::Task<std::vector<XrayFluxSample>> fetchXrayFlux(base::Duration window) {
  // Read once, so that both ends of the window agree however long the request takes; the reader
  // refers to it and to `window`, which stay in the coroutine's frame across the co_await.
  const base::DateTime now = base::DateTime::now().toUtc();
  // An answer without samples of the window is never kept: the last good one
  // stands in for it.
  auto readsAsSamples = [&](const std::string& body) -> std::optional<std::vector<XrayFluxSample>> {
    std::vector<XrayFluxSample> samples = readXrayFluxSamples(base::parseJson(body), now - window, now);
    if (samples.empty()) return std::nullopt;
    return samples;
  };
  common::CachedFetchOptions options{};
  common::CachedReadResult<std::vector<XrayFluxSample>> read = co_await common::fetchCachedRead(
      swpcProductUrl(goesXrayWindowProduct(window)), "sun", std::move(options), std::move(readsAsSamples));
  if (read.value) co_return std::move(*read.value);
  // What the reader threw says more than the refusal it caused.
  const std::exception_ptr failure = read.readFailure ? read.readFailure : read.fetched.error;
  if (failure) platform::logLine("xray flux fetch failed: " + platform::describeError(failure));
  co_return std::vector<XrayFluxSample>{};
}

QCoro::Task<std::vector<SolarFlare>> fetchRecentFlares(base::Duration window) {
  const base::DateTime now = base::DateTime::now().toUtc();
  try {
    const platform::HttpResponse response =
        co_await platform::HttpClient().get(swpcProductUrl(kGoesFlaresPath), {}, kGoesFlaresTimeout);
    // Any other status ends in an empty list without a log line.
    if (response.status != 200) co_return std::vector<SolarFlare>{};
    co_return readGoesFlares(base::parseJson(response.body), now - window, now);
  } catch (...) {
    // Reached by whatever the request, the parsing or the flare reader throws, so none of it gets
    // to the caller.
    platform::logLine("flares fetch failed: " + platform::describeError(std::current_exception()));
  }
  co_return std::vector<SolarFlare>{};
}

}  // namespace orvane::weather
