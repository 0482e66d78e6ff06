#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

#include "common/net/cached_fetch.h"
#include "weather/space_weather/core/noaa_scales.h"
#include "weather/space_weather/core/swpc_alerts.h"

namespace orvane::weather {

// SWPC's current scale levels ("/products/noaa-scales.json") and its alerts
// ("/products/alerts.json"), through sunFetchJson ("space_weather"). Never
// throw.
QCoro::Task<common::FetchResult<NoaaScalesSnapshot>> fetchNoaaScales();
QCoro::Task<common::FetchResult<std::vector<SpaceWeatherAlert>>> fetchSwpcAlerts();

}  // namespace orvane::weather
