/*
 * Asks the sea model for a place given by coordinates instead of a station, so it stands outside
 * the TideService classes. The answer goes through the model's own reader and is returned as it
 * comes, errors included.
 */
#include "weather/tides/marine_model_tides.h"

#include <cstdio>

#include "common/net/cached_fetch.h"
#include "weather/tides/tide_services.h"

namespace orvane::weather {

namespace {

// Four decimals are steps of about 11 metres in latitude; 43.123456 becomes "43.1235". The fixed
// form also gives nearby inputs the same request address.
std::string fourDecimals(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

}  // namespace

std::string marineModelUrl(double latitude, double longitude) {
  return tideServiceAddress(kOpenMeteoMarineBaseUrlKey, kDefaultOpenMeteoMarineBaseUrl) +
         "/v1/marine?latitude=" + fourDecimals(latitude) + "&longitude=" + fourDecimals(longitude) +
         "&hourly=sea_level_height_msl,wave_height,swell_wave_height,swell_wave_direction,swell_wave_period"
         "&past_days=1&forecast_days=16&timezone=auto&cell_selection=sea";
}

QCoro::Task<common::SourceResult<common::Fetched<MarineModelForecast>>> fetchMarineModelTides(double latitude,
                                                                                              double longitude) {
  co_return co_await common::net::sunFetchJson("Open-Meteo Marine", marineModelUrl(latitude, longitude),
                                               readMarineModelForecast, kTideCacheKind);
}

}  // namespace orvane::weather
