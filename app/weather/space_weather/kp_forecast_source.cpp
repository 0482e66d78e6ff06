/*
 * Builds the address of the forecast list and waits for one shared fetch, which parses the answer
 * with parseKpForecastJson and hands failures back as results.
 */
#include "weather/space_weather/kp_forecast_source.h"

#include "common/net/cached_fetch.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {

QCoro::Task<common::SourceResult<common::Fetched<std::vector<KpPoint>>>> fetchKpForecast() {
  const std::string url = swpcProductUrl(kKpForecastPath);
  co_return co_await common::sunFetchJson(kKpForecastSource, url, &parseKpForecastJson, "space_weather");
}

}  // namespace orvane::weather
