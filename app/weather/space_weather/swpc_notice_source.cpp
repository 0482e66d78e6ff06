/*
 * Pairs each SWPC product's URL with the parser for its JSON and leaves the fetch to
 * sunFetchJson(). The service address is looked up on each call, so a changed preference counts
 * from the next fetch.
 */
#include "weather/space_weather/swpc_notice_source.h"

#include "common/net/cached_fetch.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {

QCoro::Task<common::SourceResult<common::Fetched<NoaaScalesSnapshot>>> fetchNoaaScales() {
  co_return co_await common::sunFetchJson("SWPC NOAA scales", swpcProductUrl("/products/noaa-scales.json"),
                                          &parseNoaaScales, "space_weather");
}

QCoro::Task<common::SourceResult<common::Fetched<std::vector<SpaceWeatherAlert>>>> fetchSwpcAlerts() {
  co_return co_await common::sunFetchJson("SWPC alerts", swpcProductUrl("/products/alerts.json"), &parseSwpcAlerts,
                                          "space_weather");
}

}  // namespace orvane::weather
