/*
 * Converts between times and positions in the forecast table: which row or column a time belongs
 * to, how many columns fit a width, and how far a drag or fling moves the planning time. The
 * functions keep no state and work on the values passed in. Positions are a whole index plus a
 * fraction of a step, and pixel movements become time by way of the cell width and the step.
 */
#include "weather/forecast/core/forecast_table_geometry.h"

#include <algorithm>
#include <cmath>

namespace orvane::weather {

using base::DateTime;
using base::Duration;

namespace {

constexpr double kColumnWidth = 38;

double stepMilliseconds(Duration step) { return static_cast<double>(step.inMilliseconds()); }

}  // namespace

std::optional<std::size_t> nearestRowIndex(const std::vector<DateTime>& rowTimes, const DateTime& shown,
                                           Duration step) {
  if (rowTimes.empty()) return std::nullopt;
  if (shown.isBefore(rowTimes.front())) return std::nullopt;
  // With hourly rows ending at 23:00, times up to 23:59 still match the last row.
  if (shown.isAfter(rowTimes.back() + (step - Duration::minutes(1)))) return std::nullopt;
  std::size_t best = 0;
  // -1 means that no row has been measured yet, since a real distance is at least 0.
  std::int64_t bestDistance = -1;
  for (std::size_t i = 0; i < rowTimes.size(); ++i) {
    const std::int64_t distance = std::llabs(shown.difference(rowTimes[i]).inMicroseconds());
    // Strictly nearer only: a tie keeps the earlier row.
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

ForecastTableColumns forecastTableColumns(double width) {
  // Negative widths count as 0. A width of 400 gives floor(10.5) = 10, lowered to 9 so that one
  // column is the middle, with 38 px cells and margins of 29 px. A width of 100 gives 3 cells of
  // 33.3 px and no margin.
  int count = std::max(3, static_cast<int>(std::floor(std::max(0.0, width) / kColumnWidth)));
  if (count % 2 == 0) --count;
  const double cell = std::min(width / count, kColumnWidth);
  return {.count = count, .cellWidth = cell, .margin = (width - cell * count) / 2};
}

std::optional<ShownColumn> shownColumn(const std::vector<DateTime>& rowTimes, const DateTime& shown, Duration step) {
  if (rowTimes.empty() || step.inMicroseconds() <= 0) return std::nullopt;
  const double stepMicros = static_cast<double>(step.inMicroseconds());
  // Rounds down, not toward zero, so the fraction stays positive before the first row: half a step
  // early is index -1, fraction 0.5.
  const auto past = [&](const DateTime& from, std::int64_t index) {
    const double steps = static_cast<double>(shown.difference(from).inMicroseconds()) / stepMicros;
    const double whole = std::floor(steps);
    return ShownColumn{index + static_cast<std::int64_t>(whole), steps - whole};
  };
  if (shown.isBefore(rowTimes.front())) return past(rowTimes.front(), 0);
  // upper_bound finds the first row later than `shown`, so the one before it is the last row at or
  // before it. It needs ascending times, and the check above guarantees that such a row exists.
  const auto after = std::upper_bound(rowTimes.begin(), rowTimes.end(), shown);
  const auto index = static_cast<std::int64_t>(after - rowTimes.begin()) - 1;
  const DateTime& row = rowTimes[static_cast<std::size_t>(index)];
  if (static_cast<std::size_t>(index) + 1 == rowTimes.size()) return past(row, index);
  // Inside the rows a longer or shorter gap (a clock change) still counts as one step.
  const DateTime& next = rowTimes[static_cast<std::size_t>(index) + 1];
  const double gap = static_cast<double>(next.difference(row).inMicroseconds());
  const double into = static_cast<double>(shown.difference(row).inMicroseconds());
  // The share is taken of the real gap: 30 minutes into a two-hour gap is 0.25, even when the step
  // is one hour. The clamp keeps the fraction below 1.
  return ShownColumn{index, gap > 0 ? std::clamp(into / gap, 0.0, 1.0 - 1e-12) : 0.0};
}

TimelinePosition timelinePosition(const std::vector<ForecastHour>& hours, const DateTime& currentTime,
                                  Duration step) {
  const std::int64_t stepMs = step.inMilliseconds();
  if (hours.empty() || stepMs <= 0) return {};
  const std::int64_t sinceFirst = currentTime.difference(hours.front().localTime).inMilliseconds();
  const double x = static_cast<double>(sinceFirst) / static_cast<double>(stepMs);
  const double whole = std::floor(x);
  return {static_cast<std::int64_t>(whole), std::clamp(x - whole, 0.0, 0.999999)};
}

DateTime draggedPlanningTime(const DateTime& anchor, double distance, double cellWidth, Duration step) {
  // Written as a negated comparison so that a NaN width also leaves the anchor unchanged.
  if (!(cellWidth > 0)) return anchor;
  // A drag of -19 px over 38 px cells with a one-hour step gives +1,800,000 ms, half an hour
  // later.
  const double shift = std::round(-distance / cellWidth * stepMilliseconds(step));
  return anchor + Duration::milliseconds(static_cast<std::int64_t>(shift));
}

bool releaseFlings(double velocity) { return std::abs(velocity) > 120; }

Duration flingFrameShift(double velocity, double t, double t0, double cellWidth, Duration step) {
  if (!(cellWidth > 0)) return Duration();
  const double remaining = (1 - t) * (1 - t);
  // (t - t0) × 0.9 is the frame's time in seconds, as the fling lasts 900 ms, and `remaining`
  // slows it to a stop at t = 1. At 380 px/s, going from 0.4 to 0.5 moves 8.55 px, or 13.5 minutes
  // back for hourly 38 px cells.
  const double shift = std::round(-(velocity * remaining * (t - t0) * 0.9) / cellWidth * stepMilliseconds(step));
  return Duration::milliseconds(static_cast<std::int64_t>(shift));
}

}  // namespace orvane::weather
