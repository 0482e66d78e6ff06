#pragma once

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "weather/forecast/core/pressure_level_sounding.h"

namespace orvane::weather {

// The pressure-level sounding of the calendar day of `time` at a point for
// the chosen forecast model, logged under "sounding". An answer younger than
// 30 minutes is reused and a request in flight for the same URL is joined,
// unless `forceRefresh`; at most four answers are kept. Throws as
// getForecastJson does (quota without sending while the quota block is in
// force), and SoundingReadError for an answer that cannot be read.
QCoro::Task<PressureLevelSounding> fetchSounding(base::DateTime time, bool forceRefresh, double latitude,
                                                 double longitude);

void resetSoundingCacheForTesting();

}  // namespace orvane::weather
