/*
 * Converts between tide extremes and tide curves: one function fills hourly points between high
 * and low waters, another finds the high and low waters of a series, and a third marks bare times
 * and heights as high or low. The functions that take extremes or waters receive them by value and
 * sort their own copy, so callers may pass them in any order. The search for local extremes does
 * not sort and relies on its series being in time order already.
 */
#include "weather/tides/core/tide_series.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::weather {

using base::DateTime;
using base::Duration;

namespace {

constexpr std::int64_t kMicrosPerHour = Duration::kMicrosecondsPerHour;

// The first whole UTC hour after the hour that holds `t`.
DateTime nextWholeHourAfterHourOf(const DateTime& t) {
  const std::int64_t micros = t.microsecondsSinceEpoch();
  // Floor division, so instants before the epoch round down too.
  std::int64_t hours = micros / kMicrosPerHour;
  // Division truncates toward zero: one microsecond before the epoch gives hour 0 with a negative
  // remainder, and the step down makes it hour -1, so the result is the epoch itself. An instant
  // exactly on an hour, such as 10:00, yields 11:00.
  if (micros % kMicrosPerHour < 0) --hours;
  return DateTime::fromMicrosecondsSinceEpoch((hours + 1) * kMicrosPerHour, true);
}

}  // namespace

std::vector<TidePoint> interpolateTideExtremes(std::vector<TideExtreme> extremes) {
  std::vector<TidePoint> points;
  if (extremes.size() < 2) return points;
  std::stable_sort(extremes.begin(), extremes.end(),
                   [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
  points.reserve(extremes.size() * 8);
  for (std::size_t i = 0; i + 1 < extremes.size(); ++i) {
    const TideExtreme& a = extremes[i];
    const TideExtreme& b = extremes[i + 1];
    const std::int64_t spanMinutes = b.time.difference(a.time).inMinutes();
    // Extremes less than a whole minute apart get no samples, which also keeps the division by
    // span below from dividing by zero.
    if (spanMinutes <= 0) continue;
    const double span = static_cast<double>(spanMinutes);
    for (DateTime t = nextWholeHourAfterHourOf(a.time); !t.isAfter(b.time); t = t + Duration::hours(1)) {
      if (t.isBefore(a.time)) continue;
      const double minutes = static_cast<double>(t.difference(a.time).inMinutes());
      // Runs from 0 at the earlier extreme to 1 at the later one, and is flat at both ends like
      // the tide itself. With a span of 360 minutes, minute 120 gives (1 - cos 60°) / 2 = 0.25, so
      // heights 1 and 3 give 1.5.
      const double share = (1 - std::cos(std::numbers::pi * minutes / span)) / 2;
      points.push_back(TidePoint{.time = t, .height = a.height + (b.height - a.height) * share});
    }
  }
  for (const TideExtreme& extreme : extremes) {
    points.push_back(TidePoint{.time = extreme.time.toUtc(), .height = extreme.height});
  }
  // The extremes were appended after the samples, so the sort is needed to merge them. A later
  // extreme that falls on a whole hour appears twice at the same time, the sampled point first.
  std::stable_sort(points.begin(), points.end(), [](const TidePoint& a, const TidePoint& b) { return a.time < b.time; });
  return points;
}

std::vector<TideExtreme> findLocalTideExtremes(const std::vector<TidePoint>& series) {
  std::vector<TideExtreme> extremes;
  if (series.size() < 3) return extremes;
  // Both neighbours are needed, so the first and last points of the series are never reported.
  for (std::size_t i = 1; i + 1 < series.size(); ++i) {
    const double p = series[i - 1].height;
    const double c = series[i].height;
    const double q = series[i + 1].height;
    // Every comparison with NaN is false, so a NaN neighbour adds nothing.
    if (p <= c && c > q) {
      extremes.push_back(TideExtreme{.time = series[i].time, .height = c, .isHigh = true});
    } else if (p >= c && c < q) {
      extremes.push_back(TideExtreme{.time = series[i].time, .height = c, .isHigh = false});
    }
  }
  return extremes;
}

std::vector<TideExtreme> classifyTideExtremes(std::vector<std::pair<DateTime, double>> waters) {
  std::stable_sort(waters.begin(), waters.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TideExtreme> extremes;
  extremes.reserve(waters.size());
  for (std::size_t i = 0; i < waters.size(); ++i) {
    bool isHigh;
    if (i == 0) {
      // Heights 2.1, 0.4, 1.9 become high, low, high. The first water has no predecessor and is
      // compared with its successor instead; equal heights count as low.
      isHigh = waters.size() == 1 || waters[0].second > waters[1].second;
    } else {
      isHigh = waters[i].second > waters[i - 1].second;
    }
    extremes.push_back(TideExtreme{.time = waters[i].first, .height = waters[i].second, .isHigh = isHigh});
  }
  return extremes;
}

DateTime tideWindowStart(const std::optional<DateTime>& from, const DateTime& now) {
  return (from ? *from : now).toUtc();
}

}  // namespace orvane::weather
