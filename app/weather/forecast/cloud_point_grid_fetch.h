#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/sky/core/gfs_grid_request.h"

namespace orvane::weather {

// The cloud grid of the chosen forecast model around a place for the hour of
// `time`: cut from the answer of the 13 x 13 point request for the time's UTC
// date or the day before (each covering two days) while it is younger than
// 30 minutes, else from the request of the date (30 s, logged "dome", one in
// flight per URL, shared). None for the WeatherNext ensemble mean, for an
// error answer, an answer that is no list of 169 points (logged with its
// count) or another status. Throws ForecastServiceError quota under the
// quota block (counting the refused request) and after a quota answer, and
// the request's own failure. UI thread only.
QCoro::Task<std::optional<common::GfsGridRequest>> fetchCloudPointGrid(std::string model, base::DateTime time,
                                                                       double latitude, double longitude);

void resetCloudPointGridsForTesting();

}  // namespace orvane::weather
