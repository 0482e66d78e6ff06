#pragma once

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "weather/forecast/core/pressure_level_sounding.h"

namespace orvane::weather {

// The pressure-level sounding of the calendar day of `time` at a point for
// the chosen forecast model, logged under "sounding". An answer younger than
// 30 minutes is reused and a request in flight for the same URL is joined,
// unless `forceRefresh`; at most four answers are kept. One GET within the
// pressure-level time limit, no saved copy to fall back on. Throws
// ForecastServiceError quota (without sending while the quota block is in
// force, or after a quota answer: status 429 or a reason naming a limit or a
// quota) and noCoverage (status 400); FetchOutcomeError server for another
// status and badData for an answer that cannot be read; else the request's
// own failure.
QCoro::Task<PressureLevelSounding> fetchSounding(base::DateTime time, bool forceRefresh, double latitude,
                                                 double longitude);

void resetSoundingCacheForTesting();

}  // namespace orvane::weather
