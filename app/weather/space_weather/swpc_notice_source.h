#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "weather/space_weather/core/noaa_scales.h"
#include "weather/space_weather/core/swpc_alerts.h"

namespace orvane::weather {

// SWPC's current scale levels ("/products/noaa-scales.json") and its alerts
// ("/products/alerts.json"), through sunFetchJson ("space_weather"). Never
// throw.
QCoro::Task<common::SourceResult<common::Fetched<NoaaScalesSnapshot>>> fetchNoaaScales();
QCoro::Task<common::SourceResult<common::Fetched<std::vector<SpaceWeatherAlert>>>> fetchSwpcAlerts();

}  // namespace orvane::weather
