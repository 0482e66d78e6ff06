#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "base/date_time.h"

namespace orvane::weather {

// Where the Sun timeline strip draws: a chart area inside fixed margins, the
// span of the loaded frames along x and the X-ray flux on a log scale along y.
inline constexpr double kTimelineLeftMargin = 6;
inline constexpr double kTimelineTopMargin = 6;
inline constexpr double kTimelineRightMargin = 20;  // room for the level labels
inline constexpr double kTimelineBottomMargin = 12;

// The chart's width and height on a strip of w × h pixels.
inline double timelineChartWidth(double stripWidth) {
  return stripWidth - kTimelineLeftMargin - kTimelineRightMargin;
}
inline double timelineChartHeight(double stripHeight) {
  return stripHeight - kTimelineTopMargin - kTimelineBottomMargin;
}

// The x of `time` on a chart `chartWidth` wide spanning start to end (whole
// milliseconds), clamped to the span; the left edge for a span under 1 ms.
double timelineX(const base::DateTime& time, const base::DateTime& start, const base::DateTime& end,
                 double chartWidth);

// The y of a flux (W/m²) on a chart `chartHeight` high: log10 clamped to
// -8 (bottom, class A1) .. -3.3 (top); a flux not above 0 counts as 1e-9.
double timelineFluxY(double flux, double chartHeight);

// The index of the frame (times oldest first) nearest the moment under x on
// a chart `chartWidth` wide; the first of equal distances. None when the
// frames span no time or the chart has no width.
std::optional<std::size_t> timelineSeekIndex(const std::vector<base::DateTime>& frameTimes, double x,
                                             double chartWidth);

}  // namespace orvane::weather
