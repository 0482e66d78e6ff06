#include "weather/space_weather/swpc_notice_source.h"

#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {

QCoro::Task<common::FetchResult<NoaaScalesSnapshot>> fetchNoaaScales() {
  co_return co_await common::sunFetchJson(swpcProductUrl("/products/noaa-scales.json"), &parseNoaaScales,
                                          "space_weather");
}

QCoro::Task<common::FetchResult<std::vector<SpaceWeatherAlert>>> fetchSwpcAlerts() {
  co_return co_await common::sunFetchJson(swpcProductUrl("/products/alerts.json"), &parseSwpcAlerts, "space_weather");
}

}  // namespace orvane::weather
