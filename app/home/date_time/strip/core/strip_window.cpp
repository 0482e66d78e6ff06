/*
 * Holds the arithmetic of the time strip: where a time lies across its width, how day samples are
 * read between two points, and how labels fade at the ends. The factory around() derives the start
 * and end once, and xOf() and sampleTime() both measure from that start. The free functions keep
 * no state and work on their arguments alone.
 */
#include "home/date_time/strip/core/strip_window.h"

#include <algorithm>
#include <cmath>

namespace orvane::home {

StripWindow StripWindow::around(const base::DateTime& centre, base::Duration window) {
  StripWindow w;
  w.centre = centre;
  w.windowMs = window.inMilliseconds();
  // Halving happens in microseconds before the cut to milliseconds: an odd window of 1201 ms gives
  // 600500 µs and so 600 ms, leaving start and end 1200 ms apart.
  w.halfMs = window.inMicroseconds() / 2 / base::Duration::kMicrosecondsPerMillisecond;
  w.start = centre.subtract(base::Duration::milliseconds(w.halfMs));
  w.end = centre.add(base::Duration::milliseconds(w.halfMs));
  return w;
}

double StripWindow::xOf(const base::DateTime& t, double width) const {
  // A default-constructed window has a width of 0 ms, which would divide by zero below.
  if (windowMs <= 0) return 0;
  const std::int64_t ms = t.difference(start).inMilliseconds();
  return static_cast<double>(ms) / static_cast<double>(windowMs) * width;
}

base::DateTime StripWindow::sampleTime(int j, int intervals) const {
  // floor of a non-negative quotient; long double keeps 12 h in ms exact.
  const auto offset = static_cast<std::int64_t>(
      std::floor(static_cast<long double>(windowMs) * j / static_cast<long double>(intervals)));
  return start.add(base::Duration::milliseconds(offset));
}

std::optional<double> interpolateDaySamples(const std::vector<double>& samples, std::size_t stride,
                                            std::size_t valueIndex, std::size_t minimumCount,
                                            const base::DateTime& t) {
  if (stride == 0 || samples.size() < minimumCount || samples.size() < stride) return std::nullopt;
  const std::size_t n = samples.size() / stride;
  const double minutes = t.hour() * 60.0 + t.minute() + t.second() / 60.0;
  // The size checks above guarantee n >= 1. With 144 samples, 23:55 gives 143.5, clamped to 143,
  // so the last sample holds until midnight instead of blending into the next day.
  const double s = std::clamp(minutes / 10.0, 0.0, static_cast<double>(n - 1));
  const auto k = static_cast<std::size_t>(std::floor(s));
  const std::size_t next = std::min(k + 1, n - 1);
  const double a = samples[k * stride + valueIndex];
  const double b = samples[next * stride + valueIndex];
  return a + (b - a) * (s - static_cast<double>(k));
}

std::vector<std::pair<int, int>> conditionRuns(const std::vector<bool>& condition) {
  std::vector<std::pair<int, int>> runs;
  // -1 means that no run is open. The entries F T T F T give [1, 2] and [4, 4].
  int first = -1;
  for (int j = 0; j < static_cast<int>(condition.size()); ++j) {
    if (condition[static_cast<std::size_t>(j)]) {
      if (first < 0) first = j;
    } else if (first >= 0) {
      runs.emplace_back(first, j - 1);
      first = -1;
    }
  }
  // A run that reaches the last entry meets no false entry to close it.
  if (first >= 0) runs.emplace_back(first, static_cast<int>(condition.size()) - 1);
  return runs;
}

double stripEdgeAlpha(double x, double width) {
  const double d = std::min(x, width - x);
  if (d >= 46) return 1;
  // Halfway through the fade, at d = 37, this gives 9 / 18 = 0.5.
  if (d > 28) return (d - 28) / 18;
  return 0;
}

std::vector<base::DateTime> windowDays(const base::DateTime& start, const base::DateTime& end, bool inclusive) {
  std::vector<base::DateTime> days;
  const base::DateTime first = base::DateTime::local(start.year(), start.month(), start.day());
  for (int i = 0;; ++i) {
    // Built from calendar fields instead of adding 24 h, so a day of 23 or 25 hours still yields
    // its own midnight; local() has to carry day numbers past the month's end.
    const base::DateTime midnight = base::DateTime::local(first.year(), first.month(), first.day() + i);
    if (inclusive ? midnight.isAfter(end) : !midnight.isBefore(end)) break;
    days.push_back(midnight);
  }
  return days;
}

}  // namespace orvane::home
