#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

#include "platform/core/value_notifier.h"
#include "weather/forecast/core/aerosol_depth_series.h"

namespace orvane::weather {

// Fetches the aerosol optical depth series of a place (degrees) from the
// air-quality service, logged "aod" in the request log: nothing when the
// kept series is of the same place key and younger than 30 minutes, while a
// fetch runs or under the quota block. A good answer replaces the kept series
// and bumps the revision; an error answer speaking of a limit or a quota
// starts the quota block. A failed fetch keeps the series it had. Never
// fails. UI thread.
QCoro::Task<> fetchAerosolDepth(double latitude, double longitude);

// The series kept for the whole run (none before the first good answer).
const std::optional<AerosolDepthSeries>& aerosolSeries();
// Bumped by 1 whenever the kept series is replaced.
platform::ValueNotifier<int>& aerosolRevision();

// No series, no fetch running, the revision at 0. A fetch must not run.
void resetAerosolDepthForTesting();

}  // namespace orvane::weather
