#include "weather/space_weather/geomagnetic_forecast_source.h"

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

}  // namespace

QCoro::Task<FetchResult<std::string>> fetchSpaceWeatherText(std::string url) {
  const common::CachedTextResult fetched = co_await common::fetchCachedText(std::move(url), "space_weather");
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
  FetchResult<std::string> text = co_await fetchSpaceWeatherText(swpcProductUrl(kGeomagneticForecastPath));
  const base::DateTime now = base::DateTime::now().toLocal();
  co_return parsedText(std::move(text), [&now](std::string_view body) { return parseGeomagneticForecast(body, now); });
}

QCoro::Task<FetchResult<std::vector<KpPoint>>> fetchKpOutlook27Day() {
  FetchResult<std::string> text = co_await fetchSpaceWeatherText(swpcProductUrl(kKpOutlook27DayPath));
  const base::DateTime now = base::DateTime::now().toUtc();
  co_return parsedText(std::move(text), [&now](std::string_view body) { return parseKpOutlook27Day(body, now); });
}

}  // namespace orvane::weather
