#pragma once

#include <qcoro/qcorotask.h>

#include <map>
#include <string>

#include "base/date_time.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// The forecasts of the three comparison models of a place (degrees) over the
// dates of the window's first and last hour, by model id, from one
// forecast-service request logged under "models". The same request's answer
// (an empty one too) is reused for 30 minutes unless forced. Throws
// ForecastServiceError quota without sending while the quota block is in
// force, else what the request throws; a model whose values cannot be read
// is left out (and logged).
QCoro::Task<std::map<std::string, PointForecast>> fetchRangeModelForecasts(base::DateTime firstHour,
                                                                           base::DateTime lastHour, bool force,
                                                                           double latitude, double longitude);

// Tests start without stored answers.
void resetRangeForecastCacheForTesting();

}  // namespace orvane::weather
