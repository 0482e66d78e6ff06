#pragma once

#include <qcoro/qcorotask.h>

#include "planning/summits/core/cloud_sea_forecast.h"

namespace orvane::planning {

// The forecast with the horizon ratings of its sunrises and sunsets (summit
// at `latitude`, `longitude`, degrees; `force` bypasses the rater's cache):
// the input as it is when it has no such event or no rater is installed.
// A failure of the rater is thrown; the caller keeps the unrated forecast.
QCoro::Task<CloudSeaForecast> attachSunEventLight(CloudSeaForecast forecast, bool force, double latitude,
                                                  double longitude);

}  // namespace orvane::planning
