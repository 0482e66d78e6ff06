#pragma once

#include <optional>
#include <vector>

namespace orvane::map {

// An event's time window as fractions of the day bar (0 its start, 1 its end).
struct DayFractionWindow {
  double start = 0;
  double end = 0;
  bool operator==(const DayFractionWindow&) const = default;
};

// One piece of the window strip under the day bar, in px from the left.
struct DayBarPiece {
  double left = 0;
  double right = 0;
  bool operator==(const DayBarPiece&) const = default;
};

// The height of the day bar's gradient (px); the window strip runs from
// kDayBarStripTop to kDayBarStripBottom under it.
inline constexpr double kDayBarHeight = 6;
inline constexpr double kDayBarStripTop = 9;
inline constexpr double kDayBarStripBottom = 12;

// The pieces of `window` on a bar `width` px wide: one from start to end, or
// two (start..1 and 0..end) when the window runs past the bar's end or a
// fraction is NaN; a piece with a NaN end is left out. Fractions are clamped
// to 0..1 and a piece is at least as wide as the strip is high (3 px).
std::vector<DayBarPiece> eventDayBarPieces(const std::optional<DayFractionWindow>& window, double width);

}  // namespace orvane::map
