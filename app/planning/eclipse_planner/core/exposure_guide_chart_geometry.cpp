/*
 * Does the arithmetic for an exposure chart without drawing anything: grid spacing, EV range and
 * labels, and the mapping between times and horizontal positions. The tap lookup and the now
 * marker must agree on the same data area, 32 px from the left and 4 px from the right, or the
 * marker would drift away from the row a tap selects.
 */
#include "planning/eclipse_planner/core/exposure_guide_chart_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace orvane::planning {

int chartTickMinutes(std::int64_t firstMs, std::int64_t lastMs) {
  constexpr std::array<int, 4> kIntervals = {10, 15, 20, 30};
  const double minutes = static_cast<double>(lastMs - firstMs) / 60000.0;
  int best = kIntervals.front();
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const int interval : kIntervals) {
    // For 150 minutes the intervals give 15, 10, 7.5 and 5 parts, so 15 minutes wins.
    const double distance = std::fabs(minutes / interval - 10);
    if (distance < bestDistance) {
      best = interval;
      bestDistance = distance;
    }
  }
  return best;
}

std::int64_t firstGridOffsetMs(std::int64_t millisSinceLocalMidnight, int intervalMinutes) {
  const std::int64_t m = static_cast<std::int64_t>(intervalMinutes) * 60000;
  // The remainder of a negative number is negative in C++; adding the interval brings it into
  // range. At 10:07 with 15 minutes it is 7 minutes, so the first line follows 8 minutes later.
  const std::int64_t r = ((millisSinceLocalMidnight % m) + m) % m;
  return (m - r) % m;
}

std::optional<ChartEvRange> chartEvRange(std::span<const double> values) {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  bool any = false;
  for (const double v : values) {
    if (std::isnan(v)) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    any = true;
  }
  if (!any) return std::nullopt;
  // Values of 10 and 10.4 become 9.2 to 11.2, and with the padding 8.96 to 11.44. Without the
  // widening a flat curve would have a range of no height.
  if (std::fabs(hi - lo) < 1) {
    const double middle = (lo + hi) / 2;
    lo = middle - 1;
    hi = middle + 1;
  }
  const double pad = (hi - lo) * 0.12;
  return ChartEvRange{lo - pad, hi + pad};
}

std::string chartEvLabel(double value) {
  if (std::isnan(value)) return "EVNaN";
  const double rounded = std::round(value);
  if (std::fabs(rounded) >= 1e21) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", rounded);
    return "EV" + std::string(text.data());
  }
  return "EV" + std::to_string(static_cast<long long>(rounded));
}

std::size_t rowNearestChartX(std::span<const std::int64_t> timesMs, double x, double width) {
  if (timesMs.empty()) return 0;
  const double w = std::max(1.0, width - kChartLeft - kChartRightInset);
  const double t = std::clamp((x - kChartLeft) / w, 0.0, 1.0);
  const double first = static_cast<double>(timesMs.front());
  double span = static_cast<double>(timesMs.back()) - first;
  if (std::fabs(span) < 1) span = 1;
  const double target = first + t * span;
  std::size_t best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  // Times need not be evenly spaced, so the position is turned into a time and each entry is
  // measured against it.
  for (std::size_t i = 0; i < timesMs.size(); ++i) {
    const double distance = std::fabs(static_cast<double>(timesMs[i]) - target);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<double> nowMarkerLeft(std::int64_t firstMs, std::int64_t lastMs, std::int64_t nowMs, double width) {
  const std::int64_t span = lastMs - firstMs;
  if (span <= 0 || nowMs < firstMs || nowMs > lastMs) return std::nullopt;
  const double f = static_cast<double>(nowMs - firstMs) / static_cast<double>(span);
  const double track = std::max(width - 36, 1.0);
  // The result is the arrow's left edge, half its width before the point. In a strip 336 wide the
  // midpoint lies at 182 and the edge at 168; at the far end 318 is held to 308 so the arrow stays
  // inside.
  const double x = track * std::clamp(f, 0.0, 1.0) + 32 - 14;
  return std::clamp(x, 0.0, std::max(0.0, width - 28));
}

}  // namespace orvane::planning
