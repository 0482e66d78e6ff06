#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::home {

// The time span of the time strip around its centre time. Times are wall
// clocks of the display zone held as date-times; only their instants matter.
struct StripWindow {
  base::DateTime centre;
  std::int64_t windowMs = 0;  // the whole strip width, whole milliseconds
  std::int64_t halfMs = 0;    // half of it, truncated to whole milliseconds
  base::DateTime start;       // centre minus the half window
  base::DateTime end;         // centre plus the half window

  static StripWindow around(const base::DateTime& centre, base::Duration window);

  // The x of a time on a strip `width` px wide: the whole milliseconds since
  // the start (truncated) over the window. The centre is at width / 2.
  double xOf(const base::DateTime& t, double width) const;
  // The j-th of `intervals` + 1 sample times: start + floor(window × j / intervals) ms.
  base::DateTime sampleTime(int j, int intervals) const;
};

// The value at wall-clock time t interpolated linearly in samples taken every
// 10 minutes from the day's midnight: `stride` numbers per sample, the value
// at `valueIndex`. Only t's hour, minute and whole second count; the position
// is clamped to the samples. None when fewer than `minimumCount` numbers.
std::optional<double> interpolateDaySamples(const std::vector<double>& samples, std::size_t stride,
                                            std::size_t valueIndex, std::size_t minimumCount,
                                            const base::DateTime& t);

// The maximal runs [first, last] of consecutive true entries.
std::vector<std::pair<int, int>> conditionRuns(const std::vector<bool>& condition);

// Opacity of a label or cell at x on a strip `width` px wide: 1 from 46 px
// inside either end, fading linearly to 0 at 28 px.
double stripEdgeAlpha(double x, double width);

// The local midnights of the days a window touches: from the midnight of
// start's date while it is before `end` (inclusive: while not after it).
std::vector<base::DateTime> windowDays(const base::DateTime& start, const base::DateTime& end, bool inclusive);

}  // namespace orvane::home
