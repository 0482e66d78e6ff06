#include "weather/sun_imagery/goes_xray_source.h"

#include <exception>

#include "base/json_parse.h"
#include "common/net/cached_fetch.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "weather/space_weather/space_weather_services.h"
#include "weather/sun_imagery/core/sun_frame_listing.h"

namespace orvane::weather {

QCoro::Task<std::vector<XrayFluxSample>> fetchXrayFlux(base::Duration window) {
  const base::DateTime now = base::DateTime::now().toUtc();
  std::exception_ptr failure;
  try {
    common::CachedFetchOptions options{};
    const common::CachedTextResult fetched =
        co_await common::fetchCachedText(swpcProductUrl(goesXrayWindowProduct(window)), "sun", std::move(options));
    if (fetched.body) co_return readXrayFluxSamples(base::parseJson(*fetched.body), now - window, now);
    if (fetched.error) failure = fetched.error;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) platform::logLine("xray flux fetch failed: " + platform::describeError(failure));
  co_return std::vector<XrayFluxSample>{};
}

QCoro::Task<std::vector<SolarFlare>> fetchRecentFlares(base::Duration window) {
  const base::DateTime now = base::DateTime::now().toUtc();
  try {
    const platform::HttpResponse response =
        co_await platform::HttpClient().get(swpcProductUrl(kGoesFlaresPath), {}, kGoesFlaresTimeout);
    if (response.status != 200) co_return std::vector<SolarFlare>{};
    co_return readGoesFlares(base::parseJson(response.body), now - window, now);
  } catch (...) {
    platform::logLine("flares fetch failed: " + platform::describeError(std::current_exception()));
  }
  co_return std::vector<SolarFlare>{};
}

}  // namespace orvane::weather
