/*
 * Computes the geometry of a time series chart: value scale, grid labels, time window, ticks, gap
 * limit and cursor lookup. chartTimeWindow settles the span and its samples; chartXOf then maps
 * times to x positions, and chartTimeAtX goes the other way within the chart's fixed margins.
 * Samples must be ascending by time, because the window end, the gap steps and the nearest-sample
 * search all rely on their order.
 */
#include "weather/space_weather/core/time_series_chart_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <sstream>

namespace orvane::weather {
namespace {

base::DateTime utcAt(std::int64_t ms) { return base::DateTime::fromMillisecondsSinceEpoch(ms, true); }

}  // namespace

// Screen y grows downwards, hence the 1 minus. On a scale of -10 to 10 with plotTop 0 and
// plotHeight 100, the value 5 lies at 0.75 of the range and gets y 25. top and bottom must differ.
double ChartValueScale::yOf(double value, double plotTop, double plotHeight) const {
  return plotTop + (1 - (value - bottom) / (top - bottom)) * plotHeight;
}

std::vector<double> ChartValueScale::gridValues() const {
  std::vector<double> values;
  // Counted in steps so that rounding cannot add or lose a line.
  for (int k = 0;; ++k) {
    const double v = bottom + k * step;
    // The tolerance keeps the top line when rounding puts it slightly above top. A step of zero or
    // less would never get past this test while bottom is below top.
    if (v > top + 1e-6) break;
    // A rounding remainder near zero becomes exactly 0, so its label cannot read "-0".
    values.push_back(std::abs(v) < 1e-6 ? 0.0 : v);
  }
  return values;
}

ChartValueScale chartValueScale(const std::vector<TimedValue>& samples, const std::vector<TimedValue>& dashed,
                                bool includeZero) {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  for (const auto* series : {&samples, &dashed}) {
    for (const TimedValue& sample : *series) {
      if (!std::isfinite(sample.value)) continue;
      lo = std::min(lo, sample.value);
      hi = std::max(hi, sample.value);
    }
  }
  // lo is still infinite when no sample was finite; the chart then gets a plain 0 to 1 scale.
  if (!std::isfinite(lo)) return {0, 1, 1};
  if (includeZero) {
    lo = std::min(lo, 0.0);
    hi = std::max(hi, 0.0);
  }
  // A flat series gets room on both sides, so a constant 5 spans 4 to 6. Without it raw would be 0
  // and its logarithm infinite.
  if (hi - lo < 1e-9) {
    lo -= 1;
    hi += 1;
  }
  const double raw = (hi - lo) / 4;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double n = raw / magnitude;
  // Rounds a quarter of the range to 1, 2, 5 or 10 times a power of ten. For 310 to 480, raw is
  // 42.5, magnitude 10 and n 4.25, so the step is 50 and the scale runs from 300 to 500.
  const double step = magnitude * (n < 1.5 ? 1 : n < 3 ? 2 : n < 7 ? 5 : 10);
  return {std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
}

std::string chartGridLabel(double value, int decimals) {
  const double size = std::fabs(value);
  const auto compact = [&](double scaled, const char* suffix) {
    // Three significant digits: 1.55, 15.5, 155.
    const int digits = std::fabs(scaled) < 10 ? 2 : std::fabs(scaled) < 100 ? 1 : 0;
    std::ostringstream out;
    out << std::fixed << std::setprecision(digits) << scaled;
    std::string text = out.str();
    // Zeros are stripped only behind a decimal point, or "150" would shrink to "15". 15000 is
    // written "15.0" first and ends as "15k".
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    return text + suffix;
  };
  if (size >= 1e6) return compact(value / 1e6, "M");
  if (size >= 1e4) return compact(value / 1e3, "k");
  std::ostringstream out;
  out << std::fixed << std::setprecision(decimals) << value;
  return out.str();
}

double chartXOf(const base::DateTime& time, const base::DateTime& start, const base::DateTime& end, double left,
                double width) {
  const std::int64_t span = end.millisecondsSinceEpoch() - start.millisecondsSinceEpoch();
  // An empty or reversed span would divide by zero or mirror the chart, so everything goes to the
  // left edge.
  if (span < 1) return left;
  const double fraction =
      static_cast<double>(time.millisecondsSinceEpoch() - start.millisecondsSinceEpoch()) / static_cast<double>(span);
  // Times outside the span are pinned to the nearer edge of the plot.
  return left + std::clamp(fraction, 0.0, 1.0) * width;
}

std::optional<std::int64_t> chartGapLimitMs(const std::vector<TimedValue>& samples) {
  if (samples.size() <= 2) return std::nullopt;
  std::vector<std::int64_t> steps;
  steps.reserve(samples.size() - 1);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const std::int64_t step = samples[i].time.millisecondsSinceEpoch() - samples[i - 1].time.millisecondsSinceEpoch();
    // Repeated times give a step of 0, which would pull the median down.
    if (step > 0) steps.push_back(step);
  }
  constexpr std::int64_t kFloor = 8 * 60'000;
  if (steps.empty()) return kFloor;
  const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
  std::nth_element(steps.begin(), middle, steps.end());
  std::int64_t median = *middle;
  // After nth_element nothing before middle is larger than it, so the largest of that part is the
  // lower of the two central steps. Steps of 1, 2, 3 and 10 minutes give a median of 2.5 and a
  // limit of 10 minutes.
  if (steps.size() % 2 == 0) {
    const std::int64_t lower = *std::max_element(steps.begin(), middle);
    median = (lower + median) / 2;
  }
  // One-minute data would get 4 minutes; the floor lifts that to 8.
  return std::max(4 * median, kFloor);
}

std::optional<int> chartTickStepHours(const base::DateTime& start, const base::DateTime& end) {
  const std::int64_t hours = end.difference(start).inHours();
  if (hours > 48) return std::nullopt;
  return hours <= 12 ? 3 : hours <= 30 ? 6 : 12;
}

base::DateTime firstHourTick(const base::DateTime& start, int stepHours) {
  const base::DateTime utc = start.toUtc();
  base::DateTime tick = base::DateTime::utc(utc.year(), utc.month(), utc.day(), utc.hour());
  while (tick.hour() % stepHours != 0) tick = tick + base::Duration::hours(1);
  return tick;
}

std::vector<base::DateTime> chartTicks(const base::DateTime& start, const base::DateTime& end) {
  std::vector<base::DateTime> ticks;
  const std::optional<int> step = chartTickStepHours(start, end);
  if (step) {
    for (base::DateTime t = firstHourTick(start, *step); t < end; t = t + base::Duration::hours(*step)) {
      if (t > start) ticks.push_back(t);
    }
    return ticks;
  }
  // Local midnights, each found from the date so that zone changes do not drift.
  const base::DateTime local = start.toLocal();
  for (std::int64_t dayOffset = 0;; ++dayOffset) {
    // The day number can run past the end of the month, so this relies on DateTime::local carrying
    // it over.
    const base::DateTime midnight = base::DateTime::local(local.year(), local.month(), local.day() + dayOffset);
    if (!(midnight < end)) break;
    if (midnight > start) ticks.push_back(midnight.toUtc());
  }
  return ticks;
}

std::optional<std::size_t> nearestSampleIndex(const std::vector<TimedValue>& samples, const base::DateTime& time) {
  if (samples.empty()) return std::nullopt;
  const std::int64_t target = time.millisecondsSinceEpoch();
  // Sorted by time: the nearest is next to the first sample not before target.
  const auto it = std::lower_bound(samples.begin(), samples.end(), target, [](const TimedValue& s, std::int64_t t) {
    return s.time.millisecondsSinceEpoch() < t;
  });
  std::size_t best = static_cast<std::size_t>(it - samples.begin());
  // Every sample lies before the target, so the last one is nearest.
  if (best == samples.size()) return samples.size() - 1;
  // Walk back over equal times to the earliest of them, then compare with the one before.
  while (best > 0 && samples[best - 1].time.millisecondsSinceEpoch() == samples[best].time.millisecondsSinceEpoch()) {
    --best;
  }
  if (best > 0) {
    const std::int64_t before = target - samples[best - 1].time.millisecondsSinceEpoch();
    const std::int64_t after = samples[best].time.millisecondsSinceEpoch() - target;
    // A tie goes to the earlier sample: with samples at 10 and 20, a target of 15 picks the one at
    // 10.
    if (before <= after) {
      std::size_t earlier = best - 1;
      while (earlier > 0 &&
             samples[earlier - 1].time.millisecondsSinceEpoch() == samples[earlier].time.millisecondsSinceEpoch()) {
        --earlier;
      }
      return earlier;
    }
  }
  return best;
}

const TimedValue& nearerReadout(const TimedValue& a, const TimedValue& b, const base::DateTime& cursor) {
  const std::int64_t c = cursor.millisecondsSinceEpoch();
  const std::int64_t da = std::llabs(a.time.millisecondsSinceEpoch() - c);
  const std::int64_t db = std::llabs(b.time.millisecondsSinceEpoch() - c);
  // On a tie a wins. The result refers to one of the arguments, so they must outlive it.
  return db < da ? b : a;
}

std::vector<TimedValue> dividedSeries(const std::vector<TimedValue>& samples, double divisor) {
  // Written as a negation so that NaN, like zero and negative divisors, returns the samples
  // unchanged.
  if (!(divisor > 0)) return samples;
  std::vector<TimedValue> out;
  out.reserve(samples.size());
  for (const TimedValue& sample : samples) out.push_back({sample.time, sample.value / divisor});
  return out;
}

ChartTimeWindow chartTimeWindow(const std::vector<TimedValue>& samples, const base::DateTime& now,
                                base::Duration window) {
  ChartTimeWindow result;
  result.start = (now - window).toUtc();
  result.end = now.toUtc();
  // Samples may reach past now, and the axis then extends to the last of them. When the data stop
  // earlier, the end stays at now and the missing stretch remains visible.
  if (!samples.empty() && !(now > samples.back().time)) result.end = samples.back().time.toUtc();
  // Keeps the span positive for the mappings, for example when the window is zero.
  if (!(result.end > result.start)) result.end = result.start + base::Duration::minutes(1);
  for (const TimedValue& sample : samples) {
    if (!(sample.time < result.start) && !(sample.time > result.end)) result.shown.push_back(sample);
  }
  // The fallback may hold samples outside start and end; chartXOf pins those to the edges.
  if (result.shown.size() < 2) result.shown = samples;
  // The same limit as in chartTickStepHours, so clock labels go with hour ticks and never with
  // midnight ticks.
  result.clockLabels = result.end.difference(result.start).inHours() < 49;
  return result;
}

std::optional<base::DateTime> chartTimeAtX(double x, double width, const base::DateTime& start,
                                           const base::DateTime& end) {
  const double plotWidth = width - kChartLeftMargin - kChartRightMargin;
  if (plotWidth <= 0) return std::nullopt;
  // A position in either margin counts as the start or end of the span.
  const double fraction = std::clamp((x - kChartLeftMargin) / plotWidth, 0.0, 1.0);
  const std::int64_t startMs = start.millisecondsSinceEpoch();
  const std::int64_t span = end.millisecondsSinceEpoch() - startMs;
  return utcAt(startMs + std::llround(fraction * static_cast<double>(span)));
}

}  // namespace orvane::weather
