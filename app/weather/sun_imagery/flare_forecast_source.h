#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <vector>

#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "weather/sun_imagery/core/flare_forecast.h"

namespace orvane::weather {

// Time limit of the 3-day forecast text.
inline constexpr std::chrono::milliseconds kFlareForecastTimeout{15000};

// The day columns of the radio blackout table of SWPC's 3-day forecast text,
// through the card response cache (kind "sun"; the stored text stands in when
// the service fails or cannot be reached). A text without the table's day
// labels is not kept: the stored text stands in for it, and without one it
// is a bad reply of "SWPC 3-day forecast". Never throws.
QCoro::Task<common::SourceResult<common::Fetched<std::vector<FlareForecastDay>>>> fetchFlareForecast();

}  // namespace orvane::weather
