#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>
#include <vector>

#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "weather/space_weather/core/geomagnetic_forecast.h"

namespace orvane::weather {

// Paths of NOAA's forecast texts under the SWPC root (kSwpcBaseUrlKey).
inline constexpr const char* kGeomagneticForecastPath = "/text/3-day-geomag-forecast.txt";
inline constexpr const char* kKpOutlook27DayPath = "/text/27-day-outlook.txt";

// The body of a space-weather text product, fetched with fetchCachedText under
// the request kind "space_weather" (20 s, the network asked first). A body
// that `accepts` (the product's reader) refuses is not kept: the last good one
// stands in for it, and without one it is a bad reply of `source`. Without a
// body the error's outcome is notFound for 404, server for another status,
// the outcome of a failed request's error, offline for nothing at all;
// nothing is logged. Never throws.
QCoro::Task<common::SourceResult<common::Fetched<std::string>>> fetchSpaceWeatherText(
    std::string source, std::string url, std::function<bool(const std::string&)> accepts);

// The 3-day geomagnetic forecast (parseGeomagneticForecast at the local time
// now), the source "SWPC 3-day forecast"; a text it cannot read is a bad
// reply. Never throws.
QCoro::Task<common::SourceResult<common::Fetched<GeomagneticForecast>>> fetchGeomagneticForecast();

// The 27-day outlook's days (parseKpOutlook27Day at now), the source "SWPC
// 27-day outlook"; a text without a readable day is a bad reply. Never throws.
QCoro::Task<common::SourceResult<common::Fetched<std::vector<KpPoint>>>> fetchKpOutlook27Day();

}  // namespace orvane::weather
