#include "weather/space_weather/geomagnetic_forecast_source.h"

#include <functional>
#include <string_view>

#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {
namespace {

using common::FetchOutcome;
using common::FetchResult;

// The product's text read by `parse`; a parse that throws gives badData.
template <typename Parse>
auto parsedText(FetchResult<std::string> text, Parse parse) -> FetchResult<decltype(parse(std::string_view()))> {
  using T = decltype(parse(std::string_view()));
  if (!text.value) return FetchResult<T>{.outcome = text.outcome};
  try {
    return FetchResult<T>{.value = parse(*text.value), .fetchedAt = text.fetchedAt, .fromCache = text.fromCache};
  } catch (const GeomagneticForecastError&) {
    return FetchResult<T>{.outcome = FetchOutcome::badData};
  }
}

// Whether `parse` reads a text: the check that keeps an unreadable answer out
// of the cache.
template <typename Parse>
std::function<bool(const std::string&)> readableBy(Parse parse) {
  return [parse](const std::string& body) {
    try {
      parse(std::string_view(body));
      return true;
    } catch (const GeomagneticForecastError&) {
      return false;
    }
  };
}

}  // namespace

QCoro::Task<FetchResult<std::string>> fetchSpaceWeatherText(std::string url,
                                                            std::function<bool(const std::string&)> accepts) {
  // A local, not a braced temporary: GCC 12 destroys aggregate temporaries of
  // a co_await expression twice.
  common::CachedFetchOptions options{.accepts = std::move(accepts)};
  const common::CachedTextResult fetched =
      co_await common::fetchCachedText(std::move(url), "space_weather", std::move(options));
  if (fetched.body) {
    co_return FetchResult<std::string>{
        .value = *fetched.body, .fetchedAt = fetched.fetchedAt, .fromCache = fetched.fromCache};
  }
  if (fetched.statusCode) {
    co_return FetchResult<std::string>{.outcome = *fetched.statusCode == 404 ? FetchOutcome::notFound
                                                                             : FetchOutcome::server};
  }
  if (fetched.error) co_return FetchResult<std::string>{.outcome = common::fetchOutcomeOfError(fetched.error)};
  co_return FetchResult<std::string>{.outcome = FetchOutcome::offline};
}

QCoro::Task<FetchResult<GeomagneticForecast>> fetchGeomagneticForecast() {
  const base::DateTime now = base::DateTime::now().toLocal();
  const auto parse = [&now](std::string_view body) { return parseGeomagneticForecast(body, now); };
  FetchResult<std::string> text =
      co_await fetchSpaceWeatherText(swpcProductUrl(kGeomagneticForecastPath), readableBy(parse));
  co_return parsedText(std::move(text), parse);
}

QCoro::Task<FetchResult<std::vector<KpPoint>>> fetchKpOutlook27Day() {
  const base::DateTime now = base::DateTime::now().toUtc();
  const auto parse = [&now](std::string_view body) { return parseKpOutlook27Day(body, now); };
  FetchResult<std::string> text =
      co_await fetchSpaceWeatherText(swpcProductUrl(kKpOutlook27DayPath), readableBy(parse));
  co_return parsedText(std::move(text), parse);
}

}  // namespace orvane::weather
