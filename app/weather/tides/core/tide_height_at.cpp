/*
 * Reads a height off a time-ordered series by searching from the front for the first point not
 * before the time.
 */
#include "weather/tides/core/tide_height_at.h"

namespace orvane::weather {

std::optional<double> tideHeightAt(const std::vector<TidePoint>& series, const base::DateTime& time) {
  if (series.empty()) return std::nullopt;
  if (!time.isAfter(series.front().time)) return series.front().height;
  if (!time.isBefore(series.back().time)) return series.back().height;
  for (std::size_t i = 1; i < series.size(); ++i) {
    const TidePoint& after = series[i];
    if (time.isAfter(after.time)) continue;
    const TidePoint& before = series[i - 1];
    const std::int64_t total = after.time.millisecondsSinceEpoch() - before.time.millisecondsSinceEpoch();
    // Avoids a division by zero when both points fall in the same millisecond.
    if (total <= 0) return after.height;
    const std::int64_t elapsed = time.millisecondsSinceEpoch() - before.time.millisecondsSinceEpoch();
    const double fraction = static_cast<double>(elapsed) / static_cast<double>(total);
    // Between 1.0 m at 06:00 and 2.0 m at 07:00, 06:15 has fraction 0.25 and gives 1.25 m.
    return before.height + (after.height - before.height) * fraction;
  }
  return series.back().height;
}

}  // namespace orvane::weather
