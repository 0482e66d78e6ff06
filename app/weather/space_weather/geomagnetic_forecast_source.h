#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>
#include <vector>

#include "common/net/cached_fetch.h"
#include "weather/space_weather/core/geomagnetic_forecast.h"

namespace orvane::weather {

// Paths of NOAA's forecast texts under the SWPC root (kSwpcBaseUrlKey).
inline constexpr const char* kGeomagneticForecastPath = "/text/3-day-geomag-forecast.txt";
inline constexpr const char* kKpOutlook27DayPath = "/text/27-day-outlook.txt";

// The body of a space-weather text product, fetched with fetchCachedText under
// the request kind "space_weather" (20 s, the network asked first). A body
// that `accepts` (the product's reader) refuses is not kept: the last good one
// stands in for it, and without one it gives badData. Without a body: 404
// gives notFound, another status server, a failed request the outcome of its
// error, nothing at all offline; nothing is logged. Never throws.
QCoro::Task<common::FetchResult<std::string>> fetchSpaceWeatherText(std::string url,
                                                                    std::function<bool(const std::string&)> accepts);

// The 3-day geomagnetic forecast (parseGeomagneticForecast at the local time
// now); a text it cannot read gives badData. Never throws.
QCoro::Task<common::FetchResult<GeomagneticForecast>> fetchGeomagneticForecast();

// The 27-day outlook's days (parseKpOutlook27Day at now); a text without a
// readable day gives badData. Never throws.
QCoro::Task<common::FetchResult<std::vector<KpPoint>>> fetchKpOutlook27Day();

}  // namespace orvane::weather
