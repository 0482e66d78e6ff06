#pragma once

#include <qcoro/qcorotask.h>

#include <map>
#include <string>

#include "base/date_time.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// The forecasts of the three comparison models of a place (degrees) from the
// first to the last date, by model id, in one forecast-service request logged
// under "models". An answer is reused for 30 minutes unless refreshing. Throws
// ForecastServiceError quota without sending while the quota block is in
// force, else what the request or the answer's reading throws.
QCoro::Task<std::map<std::string, PointForecast>> fetchModelComparison(base::DateTime firstDate,
                                                                       base::DateTime lastDate, bool refresh,
                                                                       double latitude, double longitude);

// Tests start without stored answers.
void resetModelComparisonCacheForTesting();

}  // namespace orvane::weather
