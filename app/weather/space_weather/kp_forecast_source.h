#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "weather/space_weather/core/kp_forecast.h"

namespace orvane::weather {

// The path of NOAA's planetary K-index forecast list under the SWPC root
// (kSwpcBaseUrlKey).
inline constexpr const char* kKpForecastPath = "/products/noaa-planetary-k-index-forecast.json";

// The source name of the K-index forecast in logs and errors.
inline constexpr const char* kKpForecastSource = "SWPC planetary K-index";

// The K-index forecast list (parseKpForecastJson), oldest first, fetched with
// sunFetchJson under the request kind "space_weather". Never throws.
QCoro::Task<common::SourceResult<common::Fetched<std::vector<KpPoint>>>> fetchKpForecast();

}  // namespace orvane::weather
