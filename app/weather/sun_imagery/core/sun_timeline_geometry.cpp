/*
 * Maps times and flux values to pixels of the timeline strip; timelineX places a moment, and
 * timelineSeekIndex goes back from a pixel to a frame.
 */
#include "weather/sun_imagery/core/sun_timeline_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace orvane::weather {

double timelineX(const base::DateTime& time, const base::DateTime& start, const base::DateTime& end,
                 double chartWidth) {
  const std::int64_t span = end.millisecondsSinceEpoch() - start.millisecondsSinceEpoch();
  if (span < 1) return kTimelineLeftMargin;
  const double share =
      static_cast<double>(time.millisecondsSinceEpoch() - start.millisecondsSinceEpoch()) / static_cast<double>(span);
  return kTimelineLeftMargin + chartWidth * std::clamp(share, 0.0, 1.0);
}

double timelineFluxY(double flux, double chartHeight) {
  // log10 has no finite value at 0, hence the substitute 1e-9, which the clamp lifts to the
  // bottom. The divisor 4.7 is the width of the clamp range (8 - 3.3), so the two must change
  // together. A flux of 1e-5 on a height of 94 gives 6 + 94 * (1 - 3 / 4.7) = 40.
  const double value = std::clamp(std::log10(flux > 0 ? flux : 1e-9), -8.0, -3.3);
  return kTimelineTopMargin + chartHeight * (1 - (value + 8) / 4.7);
}

std::optional<std::size_t> timelineSeekIndex(const std::vector<base::DateTime>& frameTimes, double x,
                                             double chartWidth) {
  if (frameTimes.empty() || chartWidth <= 0) return std::nullopt;
  const std::int64_t start = frameTimes.front().millisecondsSinceEpoch();
  const std::int64_t span = frameTimes.back().millisecondsSinceEpoch() - start;
  if (span <= 0) return std::nullopt;
  // Undoes timelineX; an x in the margins clamps to the time of the first or last frame.
  const double share = std::clamp((x - kTimelineLeftMargin) / chartWidth, 0.0, 1.0);
  const std::int64_t target = start + std::llround(static_cast<double>(span) * share);
  std::size_t best = 0;
  std::int64_t bestDistance = -1;
  for (std::size_t i = 0; i < frameTimes.size(); ++i) {
    const std::int64_t distance = std::llabs(frameTimes[i].millisecondsSinceEpoch() - target);
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace orvane::weather
