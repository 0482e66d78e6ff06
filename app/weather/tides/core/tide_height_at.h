#pragma once

#include <optional>
#include <vector>

#include "base/date_time.h"
#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// The height of a time-ordered series at `time`, metres: the first height up
// to the first point, the last from the last point on, else linear between
// the two points around it (whole milliseconds; of two points at one time
// the later wins). None for an empty series.
std::optional<double> tideHeightAt(const std::vector<TidePoint>& series, const base::DateTime& time);

}  // namespace orvane::weather
