#pragma once

#include <optional>
#include <vector>

#include "base/date_time.h"
#include "planning/meteors/core/meteor_shower.h"

namespace orvane::planning {

// The period a shower's details chart spans: the peak of the year ± (the
// days above half a meteor an hour + 2), in whole seconds.
struct MeteorDetailsWindow {
  base::DateTime windowStart;
  base::DateTime windowEnd;
  base::DateTime peak;
};
MeteorDetailsWindow meteorDetailsWindow(const MeteorShowerRecord& shower, int year);

// An altitude (degrees) at a time.
struct AltitudeSample {
  double altitude{};
  base::DateTime time;
  bool operator==(const AltitudeSample&) const = default;
};

// Observed meteors of one day.
struct ObservedDayCount {
  base::DateTime day;
  int count = 0;
  bool operator==(const ObservedDayCount&) const = default;
};

struct MeteorAltitudeSeries {
  std::vector<AltitudeSample> moon;
  std::vector<AltitudeSample> radiant;
};

// The sampling step of a period of `lengthSeconds`: hourly up to 1400 hours,
// coarser beyond, at most 6 hours.
int altitudeSeriesStepHours(double lengthSeconds);

// The Moon's (low-precision) and the radiant's altitudes over the window at
// the place, from the window's start while the offset does not pass its end;
// nothing for an empty window.
MeteorAltitudeSeries buildAltitudeSeries(const MeteorShowerRecord& shower, const base::DateTime& windowStart,
                                         const base::DateTime& windowEnd, double latitude, double longitude);

// The chart's plot range starts this far from the left and is the width
// minus kMeteorChartInset wide.
inline constexpr double kMeteorChartLeft = 32;
inline constexpr double kMeteorChartInset = 62;

// The time under a pointer at x on a chart `width` pixels wide: the plot
// range mapped onto the window, clamped to its ends, in whole seconds; none
// when the plot range has no width.
std::optional<base::DateTime> meteorChartTimeAt(const base::DateTime& windowStart, const base::DateTime& windowEnd,
                                                double x, double width);

}  // namespace orvane::planning
