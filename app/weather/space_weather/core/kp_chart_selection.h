#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "weather/space_weather/core/kp_forecast.h"

namespace orvane::weather {

// The bars the geomagnetic forecast chart shows for `historyDays` of past
// values: the points not before `now` minus that many days, when more than
// one of them remains; otherwise, and for 0 days, every point.
std::vector<KpPoint> kpHistoryWindow(const std::vector<KpPoint>& points, int historyDays, const base::DateTime& now);

// The bar under a tap at `x` on a Kp chart `width` px wide with `count` bars
// (plot from 22 px to width − 6 px), clamped to the first and last bar; none
// when the plot has no width or there are no bars.
std::optional<std::size_t> kpBarIndexAt(double x, double width, std::size_t count);

}  // namespace orvane::weather
