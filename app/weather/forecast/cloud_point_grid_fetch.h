#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/sky/core/gfs_grid_request.h"

namespace orvane::weather {

// The cloud grid of the chosen forecast model around a place for the hour of
// `time`: the 13 x 13 point request for the UTC day before and the day of the
// time (logged "dome"), parsed answers kept for 30 minutes per URL and a
// request in flight shared. None for the WeatherNext ensemble mean, under
// the quota block, or for an answer that is no grid of 169 points (logged
// with its reason); the request's failures are raised. UI thread only.
QCoro::Task<std::optional<common::GfsGridRequest>> fetchCloudPointGrid(std::string model, base::DateTime time,
                                                                       double latitude, double longitude);

void resetCloudPointGridsForTesting();

}  // namespace orvane::weather
