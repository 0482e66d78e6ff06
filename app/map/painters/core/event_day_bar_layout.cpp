#include "map/painters/core/event_day_bar_layout.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {

namespace {

void addPiece(std::vector<DayBarPiece>& pieces, double a, double b, double width) {
  // A fraction that is NaN has no place on the bar: its piece is left out.
  if (std::isnan(a) || std::isnan(b)) return;
  const double left = std::clamp(a, 0.0, 1.0) * width;
  pieces.push_back({left, std::max(std::clamp(b, 0.0, 1.0) * width, left + (kDayBarStripBottom - kDayBarStripTop))});
}

}  // namespace

std::vector<DayBarPiece> eventDayBarPieces(const std::optional<DayFractionWindow>& window, double width) {
  std::vector<DayBarPiece> pieces;
  if (!window) return pieces;
  const double start = window->start;
  const double end = window->end;
  if (std::isnan(start) || std::isnan(end) || start > end) {
    addPiece(pieces, start, 1, width);
    addPiece(pieces, 0, end, width);
  } else {
    addPiece(pieces, start, end, width);
  }
  return pieces;
}

}  // namespace orvane::map
