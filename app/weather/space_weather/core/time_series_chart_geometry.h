#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "weather/space_weather/core/timed_series.h"

namespace orvane::weather {

// The plot layout of the space-weather line charts: the plot runs from x 34
// to W - 10 and from y 16 to H - 16.
inline constexpr double kChartLeftMargin = 34;
inline constexpr double kChartRightMargin = 10;
inline constexpr double kChartTopMargin = 16;
inline constexpr double kChartBottomMargin = 16;
inline constexpr double kChartPlotHeight = 187.2;

// The value scale: bottom and top are multiples of step covering the data.
struct ChartValueScale {
  double bottom = 0;
  double top = 1;
  double step = 1;

  // The y of a value in a plot from `plotTop`, `plotHeight` high.
  double yOf(double value, double plotTop, double plotHeight) const;
  // The values of the grid lines, bottom to top.
  std::vector<double> gridValues() const;
};

// The scale over the finite values of both series: none finite gives 0 to 1;
// includeZero widens the range to 0; a range under 1e-9 is widened by 1 each
// side; the step is 1, 2, 5 or 10 times a power of ten near range / 4.
ChartValueScale chartValueScale(const std::vector<TimedValue>& samples, const std::vector<TimedValue>& dashed,
                                bool includeZero);

// The x of `time` in a plot from `left`, `width` wide, for start to end (whole
// milliseconds, clamped to the plot; `left` for a span under 1 ms).
// The text of a value-grid line: `decimals` fraction digits, but from 10,000
// up in thousands ("650k") and from a million in millions ("1.55M"), at most
// three significant digits without trailing zeros, so that it fits the 34-px
// margin left of the plot.
std::string chartGridLabel(double value, int decimals);

double chartXOf(const base::DateTime& time, const base::DateTime& start, const base::DateTime& end, double left,
                double width);

// Steps longer than this break a series' line: 4 times the median positive
// step (whole ms), at least 8 minutes; none for 2 samples or fewer.
std::optional<std::int64_t> chartGapLimitMs(const std::vector<TimedValue>& samples);

// The spacing of the time ticks: none means a tick at every local midnight
// (a span of more than 48 whole hours), else 3, 6 or 12 hours.
std::optional<int> chartTickStepHours(const base::DateTime& start, const base::DateTime& end);

// The first hourly tick: start's UTC date and hour, moved on hour by hour
// until the UTC hour is a multiple of stepHours.
base::DateTime firstHourTick(const base::DateTime& start, int stepHours);

// The tick instants strictly between start and end (UTC).
std::vector<base::DateTime> chartTicks(const base::DateTime& start, const base::DateTime& end);

// The index of the sample nearest in time to `time` (the earliest of equally
// near ones); none for an empty list.
std::optional<std::size_t> nearestSampleIndex(const std::vector<TimedValue>& samples, const base::DateTime& time);

// Of two readout samples the one nearer in time to the cursor: b only when
// strictly nearer than a.
const TimedValue& nearerReadout(const TimedValue& a, const TimedValue& b, const base::DateTime& cursor);

// Copies of the samples with each value divided by divisor; unchanged for a
// divisor of 0 or below.
std::vector<TimedValue> dividedSeries(const std::vector<TimedValue>& samples, double divisor);

// What one rebuild of a chart shows.
struct ChartTimeWindow {
  base::DateTime start{};
  base::DateTime end{};
  std::vector<TimedValue> shown{};
  // Labels are clock times (below 49 whole hours) or month-days.
  bool clockLabels = true;
};

// start = now - window; end = now, or the last sample's time when that is
// later; at least start + 1 minute. Shown are the samples from start to end,
// or all of them when fewer than 2 fall inside.
ChartTimeWindow chartTimeWindow(const std::vector<TimedValue>& samples, const base::DateTime& now,
                                base::Duration window);

// The planning time a pointer at x sets on a plot `width` wide, from start to
// end; none when the plot has no width between its margins.
std::optional<base::DateTime> chartTimeAtX(double x, double width, const base::DateTime& start,
                                           const base::DateTime& end);

}  // namespace orvane::weather
