#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "planning/meteors/core/meteor_details_series.h"
#include "planning/meteors/core/meteor_shower.h"

namespace orvane::planning {

// The activity chart's plot rectangle in an area of width x height (left 32,
// top 20, right width - 30, bottom height - 22) over the time span
// start..end, and how times and altitudes map into it.
struct MeteorChartPlot {
  static constexpr double kTop = 20;
  static constexpr double kRightInset = 30;
  static constexpr double kBottomInset = 22;

  double left = kMeteorChartLeft;
  double top = kTop;
  double right = 0;
  double bottom = 0;
  base::DateTime start;
  base::DateTime end;
  std::int64_t spanSeconds = 0;  // whole seconds

  static MeteorChartPlot forArea(double width, double height, const base::DateTime& start, const base::DateTime& end);

  double width() const { return right - left; }
  double height() const { return bottom - top; }
  // left + width x (t - start) / span, in whole seconds.
  double xAt(const base::DateTime& time) const;
  // 0 degrees on the bottom edge, 90 on the top; beyond them on the edge.
  double yForAltitude(double altitude) const;
  // Not before start and not after end.
  bool contains(const base::DateTime& time) const;
};

// One modelled rate of the activity curve.
struct ZhrSample {
  base::DateTime time;
  double zhr = 0;
};

// 161 modelled rates from start to end, the j-th at start + round(j x span / 160) s.
std::vector<ZhrSample> modelZhrSamples(const MeteorShowerRecord& shower, const base::DateTime& start,
                                       const base::DateTime& end);
// The largest rate, 1 when none is above 0; the rate scale's top is 1.12 times it.
double modelZhrScaleMax(const std::vector<ZhrSample>& samples);
// The rate grid: step 50 above 120, 25 above 60, 10 above 20, else 5; the
// values 0, step, ... while not above `scaleMax`.
int zhrGridStep(double scaleMax);
std::vector<int> zhrGridValues(double scaleMax);

// The day-night strip is drawn for spans of at most 21 days, sampled
// clamp(round(span / 900), 240, 2000) times.
inline constexpr std::int64_t kDayNightStripLongestSeconds = 1'814'400;
bool showsDayNightStrip(std::int64_t spanSeconds);
int dayNightStripSamples(std::int64_t spanSeconds);

// The date axis: a step of 1 day for spans under 7 days, 3 under 25, 7 under
// 61, else 14; the local midnights from start's calendar date on, step by
// step while before end, those not before start.
int dateAxisStepDays(std::int64_t spanSeconds);
std::vector<base::DateTime> dateAxisDates(const base::DateTime& start, const base::DateTime& end);
// "Aug 12": the fixed English month abbreviation and the day of the month.
std::string dateAxisLabel(const base::DateTime& date);

// The daily counts neither before start nor after end, in list order.
std::vector<ObservedDayCount> countsInWindow(const std::vector<ObservedDayCount>& counts, const base::DateTime& start,
                                             const base::DateTime& end);

// The Moon samples that carry a phase disc: of those inside start..end, the
// highest of each local calendar day (the first on ties), in day order.
std::vector<AltitudeSample> moonDiscSamples(const std::vector<AltitudeSample>& moon, const base::DateTime& start,
                                            const base::DateTime& end);
// The disc size e = clamp(plot width / (days x 2.5), 4, 6); the radius is 1.5 e.
double moonDiscSize(double plotWidth, std::size_t days);

struct ShapePoint {
  double x = 0;
  double y = 0;
  bool operator==(const ShapePoint&) const = default;
};
// The dark part of a disc of `radius` lit by `fraction`, centred on 0: the 81
// terminator points top to bottom, then the limb points back up. Waning
// Moons are dark on the right, waxing ones on the left.
std::vector<ShapePoint> moonShadowShape(double radius, double fraction, bool waxing);

}  // namespace orvane::planning
