/*
 * Provides the geometry and data preparation for an activity chart: mapping times and altitudes to
 * pixels, sampling the modelled rate, choosing grid and date steps, and shaping the moon's discs.
 * The functions hold no state. A plot comes from forArea, which fixes the span that xAt divides
 * by, so changing start or end afterwards needs a new plot.
 */
#include "planning/meteors/core/meteor_chart_plot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/duration.h"
#include "planning/meteors/core/meteor_rate_model.h"

namespace orvane::planning {

namespace {

constexpr int kZhrSteps = 160;

std::int64_t wholeSecondsBetween(const base::DateTime& from, const base::DateTime& to) {
  return to.difference(from).inSeconds();
}

// Cuts the time to its local calendar day, which also serves as the key for grouping samples by
// day.
base::DateTime localMidnight(const base::DateTime& time) {
  const base::DateTime local = time.toLocal();
  return base::DateTime::local(local.year(), local.month(), local.day());
}

}  // namespace

MeteorChartPlot MeteorChartPlot::forArea(double width, double height, const base::DateTime& start,
                                         const base::DateTime& end) {
  MeteorChartPlot plot;
  plot.right = width - kRightInset;
  plot.bottom = height - kBottomInset;
  plot.start = start;
  plot.end = end;
  plot.spanSeconds = wholeSecondsBetween(start, end);
  return plot;
}

double MeteorChartPlot::xAt(const base::DateTime& time) const {
  // An empty or reversed range puts every time at the left edge instead of dividing by zero.
  // Otherwise times outside the range give x outside the plot, which contains() can filter out.
  if (spanSeconds <= 0) return left;
  return left + width() * static_cast<double>(wholeSecondsBetween(start, time)) / static_cast<double>(spanSeconds);
}

double MeteorChartPlot::yForAltitude(double altitude) const {
  // Pixel y grows downwards, so altitude is taken off the bottom: 45 lands halfway up, and
  // anything below the horizon sits on the bottom line.
  return bottom - height() * std::clamp(altitude, 0.0, 90.0) / 90.0;
}

bool MeteorChartPlot::contains(const base::DateTime& time) const {
  return !time.isBefore(start) && !time.isAfter(end);
}

std::vector<ZhrSample> modelZhrSamples(const MeteorShowerRecord& shower, const base::DateTime& start,
                                       const base::DateTime& end) {
  const std::int64_t span = wholeSecondsBetween(start, end);
  std::vector<ZhrSample> samples;
  samples.reserve(kZhrSteps + 1);
  for (int j = 0; j <= kZhrSteps; ++j) {
    // Each offset is computed from the start, so rounding does not build up and the last sample
    // falls on the full span. One day gives steps of 540 s.
    const auto offset = static_cast<std::int64_t>(std::llround(static_cast<double>(j) * static_cast<double>(span) / kZhrSteps));
    const base::DateTime time = start + base::Duration::seconds(offset);
    samples.push_back({time, zhrAt(shower, time)});
  }
  return samples;
}

double modelZhrScaleMax(const std::vector<ZhrSample>& samples) {
  double most = 0;
  for (const ZhrSample& sample : samples) most = std::max(most, sample.zhr);
  // Falls back to 1 for an empty list or all-zero rates, so the scale stays positive.
  return most > 0 ? most : 1;
}

int zhrGridStep(double scaleMax) {
  if (scaleMax > 120) return 50;
  if (scaleMax > 60) return 25;
  if (scaleMax > 20) return 10;
  return 5;
}

std::vector<int> zhrGridValues(double scaleMax) {
  std::vector<int> values;
  const int step = zhrGridStep(scaleMax);
  // A maximum of 110 has step 25 and gives 0, 25, 50, 75 and 100; the maximum itself is listed
  // only when it is a multiple of the step.
  for (int v = 0; v <= scaleMax; v += step) values.push_back(v);
  return values;
}

bool showsDayNightStrip(std::int64_t spanSeconds) { return spanSeconds <= kDayNightStripLongestSeconds; }

int dayNightStripSamples(std::int64_t spanSeconds) {
  // One sample per 15 minutes: five days give 480. The lower limit applies below 2.5 days, the
  // upper one above about 20.8 days.
  return static_cast<int>(std::clamp<std::int64_t>(std::llround(static_cast<double>(spanSeconds) / 900.0), 240, 2000));
}

int dateAxisStepDays(std::int64_t spanSeconds) {
  constexpr std::int64_t kDay = 86400;
  if (spanSeconds < 7 * kDay) return 1;
  if (spanSeconds < 25 * kDay) return 3;
  if (spanSeconds < 61 * kDay) return 7;
  return 14;
}

std::vector<base::DateTime> dateAxisDates(const base::DateTime& start, const base::DateTime& end) {
  std::vector<base::DateTime> dates;
  const int step = dateAxisStepDays(wholeSecondsBetween(start, end));
  const base::DateTime first = localMidnight(start);
  // Counted in calendar days from the first midnight, so a clock change keeps them at midnight.
  for (std::int64_t days = 0;; days += step) {
    // The day number may run past the end of the month and relies on DateTime::local to carry it
    // into the next.
    const base::DateTime date = base::DateTime::local(first.year(), first.month(), first.day() + days);
    if (!date.isBefore(end)) break;
    // The first midnight usually lies before the start and is dropped, but steps still count from
    // it. From 10 Dec 18:00 to 20 Dec 18:00 the step is 3 and the dates are 13, 16 and 19 Dec.
    if (!date.isBefore(start)) dates.push_back(date);
  }
  return dates;
}

std::string dateAxisLabel(const base::DateTime& date) {
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return std::string(kMonths[static_cast<std::size_t>(date.month() - 1)]) + " " + std::to_string(date.day());
}

std::vector<ObservedDayCount> countsInWindow(const std::vector<ObservedDayCount>& counts, const base::DateTime& start,
                                             const base::DateTime& end) {
  std::vector<ObservedDayCount> inside;
  for (const ObservedDayCount& count : counts) {
    if (!count.day.isBefore(start) && !count.day.isAfter(end)) inside.push_back(count);
  }
  return inside;
}

// Keeps the highest sample of each local day inside the window, the earlier one on a tie. The
// input need not be in time order.
std::vector<AltitudeSample> moonDiscSamples(const std::vector<AltitudeSample>& moon, const base::DateTime& start,
                                            const base::DateTime& end) {
  std::vector<AltitudeSample> kept;
  // Runs parallel to `kept`: the same index holds the day and its best sample.
  std::vector<base::DateTime> days;
  for (const AltitudeSample& sample : moon) {
    if (sample.time.isBefore(start) || sample.time.isAfter(end)) continue;
    const base::DateTime day = localMidnight(sample.time);
    const auto at = std::find(days.begin(), days.end(), day);
    if (at == days.end()) {
      days.push_back(day);
      kept.push_back(sample);
    } else if (AltitudeSample& best = kept[static_cast<std::size_t>(at - days.begin())]; sample.altitude > best.altitude) {
      best = sample;
    }
  }
  // Sorting indices instead of samples leaves the two parallel vectors matched while days are
  // compared.
  std::vector<std::size_t> order(kept.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return days[a] < days[b]; });
  std::vector<AltitudeSample> inDayOrder;
  inDayOrder.reserve(kept.size());
  for (std::size_t i : order) inDayOrder.push_back(kept[i]);
  return inDayOrder;
}

double moonDiscSize(double plotWidth, std::size_t days) {
  if (days == 0) return 4;
  // A plot 300 wide with 24 days gives 300 / 60 = 5.
  return std::clamp(plotWidth / (static_cast<double>(days) * 2.5), 4.0, 6.0);
}

// Builds the closed outline of the disc's dark part, on the left while waxing and on the right
// otherwise. `fraction` is the lit share: 0 covers the whole disc, 0.5 gives a straight edge
// through the centre, and 1 leaves an outline without area.
std::vector<ShapePoint> moonShadowShape(double radius, double fraction, bool waxing) {
  constexpr int kSteps = 80;
  std::vector<ShapePoint> limb;
  std::vector<ShapePoint> shape;
  limb.reserve(kSteps + 1);
  shape.reserve(2 * (kSteps + 1));
  const double side = waxing ? -1 : 1;
  for (int j = 0; j <= kSteps; ++j) {
    const double y = 2 * radius * j / kSteps - radius;
    // Half the disc's width at this height; the max guards the square root against a slightly
    // negative value from rounding.
    const double h = std::sqrt(std::max(radius * radius - y * y, 0.0));
    const double u = 2 * h * (1 - fraction);
    limb.push_back({side * h, y});
    shape.push_back({side * (h - u), y});
  }
  // The limb is added in reverse so the outline runs down one edge and back up the other without
  // crossing itself.
  shape.insert(shape.end(), limb.rbegin(), limb.rend());
  return shape;
}

}  // namespace orvane::planning
