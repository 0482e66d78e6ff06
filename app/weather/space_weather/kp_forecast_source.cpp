#include "weather/space_weather/kp_forecast_source.h"

#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {

QCoro::Task<common::FetchResult<std::vector<KpForecastEntry>>> fetchKpForecast() {
  const std::string url = swpcProductUrl(kKpForecastPath);
  co_return co_await common::sunFetchJson(url, &parseKpForecast, "space_weather");
}

}  // namespace orvane::weather
