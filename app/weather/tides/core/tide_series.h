#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// The hourly series through high and low waters: between each pair of
// consecutive extremes (after sorting) a half cosine sampled on the whole UTC
// hours after the earlier one up to and including the later one, plus every
// extreme as a point; sorted by time. Fewer than two extremes give nothing.
std::vector<TidePoint> interpolateTideExtremes(std::vector<TideExtreme> extremes);

// The high and low waters of a series in time order: a point higher than the
// next and not lower than the previous is a high water (a flat top gives its
// last point), and the mirror case a low water; NaN heights give none.
std::vector<TideExtreme> findLocalTideExtremes(const std::vector<TidePoint>& series);

// Times and heights of waters marked high or low by their neighbours, sorted
// by time: the first is high when it stands alone or is higher than the
// second, each later one when it is higher than the one before.
std::vector<TideExtreme> classifyTideExtremes(std::vector<std::pair<base::DateTime, double>> waters);

// The start of a station request: `from`, or now, in UTC.
base::DateTime tideWindowStart(const std::optional<base::DateTime>& from, const base::DateTime& now);

}  // namespace orvane::weather
