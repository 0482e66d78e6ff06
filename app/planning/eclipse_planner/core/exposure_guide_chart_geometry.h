#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvane::planning {

// The chart's data area: x from 32 to width − 4, y from 4 to height − 16.
inline constexpr double kChartLeft = 32;
inline constexpr double kChartRightInset = 4;
inline constexpr double kChartTop = 4;
inline constexpr double kChartBottomInset = 16;

// Of 10, 15, 20 and 30 minutes, the grid interval that cuts the span into
// the count nearest 10; the shorter interval on a tie.
int chartTickMinutes(std::int64_t firstMs, std::int64_t lastMs);

// The milliseconds after `firstMs` of the first grid line: the next multiple
// of the interval after local midnight (0 when `firstMs` is one), given the
// milliseconds of `firstMs` since its local midnight.
std::int64_t firstGridOffsetMs(std::int64_t millisSinceLocalMidnight, int intervalMinutes);

// The EV range of the plotted values (NaN for an empty slot is skipped): a
// span under 1 EV widens to the middle ± 1, then 12 % more at both ends.
struct ChartEvRange {
  double lo = 0;
  double hi = 0;
};
std::optional<ChartEvRange> chartEvRange(std::span<const double> values);

// "EV" and the value rounded to a whole number, halves away from zero.
std::string chartEvLabel(double value);

// The index of the time nearest the tap at x on a chart `width` wide, the
// earlier on a tie; the ends beyond the data area clamp.
std::size_t rowNearestChartX(std::span<const std::int64_t> timesMs, double x, double width);

// Where the now marker's 28-px arrow stands in a strip `width` wide, or none
// when now lies outside first..last or the span is empty.
std::optional<double> nowMarkerLeft(std::int64_t firstMs, std::int64_t lastMs, std::int64_t nowMs, double width);

}  // namespace orvane::planning
