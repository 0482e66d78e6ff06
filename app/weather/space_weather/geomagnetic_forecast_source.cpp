#include "weather/space_weather/geomagnetic_forecast_source.h"

#include <functional>
#include <string_view>

#include "common/net/cached_fetch.h"
#include "platform/core/uncaught_error.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {
namespace {

using common::Fetched;
using common::FetchOutcome;
using common::SourceResult;

constexpr const char* kForecastSource = "SWPC 3-day forecast";
constexpr const char* kOutlookSource = "SWPC 27-day outlook";

// The product's text read by `parse`; a parse that throws is a bad reply of
// `source`.
template <typename Parse>
auto parsedText(const char* source, SourceResult<Fetched<std::string>> text, Parse parse)
    -> SourceResult<Fetched<decltype(parse(std::string_view()))>> {
  using T = decltype(parse(std::string_view()));
  if (!text) return text.error();
  try {
    return Fetched<T>{.value = parse(text->value), .fetchedAt = text->fetchedAt, .fromCache = text->fromCache};
  } catch (const GeomagneticForecastError& error) {
    return common::sourceErrorOfOutcome(source, FetchOutcome::badData, error.what());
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

QCoro::Task<SourceResult<Fetched<std::string>>> fetchSpaceWeatherText(std::string source, std::string url,
                                                                      std::function<bool(const std::string&)> accepts) {
  // A local, not a braced temporary: GCC 12 destroys aggregate temporaries of
  // a co_await expression twice.
  common::CachedFetchOptions options{.accepts = std::move(accepts)};
  const common::CachedTextResult fetched =
      co_await common::fetchCachedText(std::move(url), "space_weather", std::move(options));
  if (fetched.body) {
    co_return Fetched<std::string>{
        .value = *fetched.body, .fetchedAt = fetched.fetchedAt, .fromCache = fetched.fromCache};
  }
  if (fetched.statusCode) co_return common::sourceErrorOfStatus(std::move(source), *fetched.statusCode);
  // The outcome of the client's error, which counts "no network" as
  // unreachable: the cards tell offline apart from their own connectivity test.
  if (fetched.error) {
    co_return common::sourceErrorOfOutcome(std::move(source), common::fetchOutcomeOfError(fetched.error),
                                           platform::describeError(fetched.error));
  }
  co_return common::sourceErrorOfOutcome(std::move(source), FetchOutcome::offline);
}

QCoro::Task<SourceResult<Fetched<GeomagneticForecast>>> fetchGeomagneticForecast() {
  const base::DateTime now = base::DateTime::now().toLocal();
  const auto parse = [&now](std::string_view body) { return parseGeomagneticForecast(body, now); };
  SourceResult<Fetched<std::string>> text =
      co_await fetchSpaceWeatherText(kForecastSource, swpcProductUrl(kGeomagneticForecastPath), readableBy(parse));
  co_return parsedText(kForecastSource, std::move(text), parse);
}

QCoro::Task<SourceResult<Fetched<std::vector<KpPoint>>>> fetchKpOutlook27Day() {
  const base::DateTime now = base::DateTime::now().toUtc();
  const auto parse = [&now](std::string_view body) { return parseKpOutlook27Day(body, now); };
  SourceResult<Fetched<std::string>> text =
      co_await fetchSpaceWeatherText(kOutlookSource, swpcProductUrl(kKpOutlook27DayPath), readableBy(parse));
  co_return parsedText(kOutlookSource, std::move(text), parse);
}

}  // namespace orvane::weather
