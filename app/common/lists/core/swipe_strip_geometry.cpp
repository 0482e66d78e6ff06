/*
 * Holds the arithmetic of a row that slides aside to uncover buttons: sizes first, then the open
 * fraction during a drag, the decision on release and the uncovered span.
 */
#include "common/lists/core/swipe_strip_geometry.h"

#include <algorithm>

namespace orvane::common::inline lists {

double swipeActionWidth(const std::vector<double>& labelWidths) {
  double widest = 0;
  for (const double width : labelWidths) widest = std::max(widest, width);
  return std::max(kSwipeActionMinWidth, widest + kSwipeActionLabelPadding);
}

double swipeStripWidth(double actionWidth, std::size_t actionCount, double rowWidth) {
  // The floor of 0 keeps the clamp below valid for a negative row width, since std::clamp needs
  // low <= high.
  const double room = std::max(0.0, kSwipeStripMaxShare * rowWidth);
  return std::clamp(actionWidth * static_cast<double>(actionCount), 0.0, room);
}

double draggedOpenFraction(double openFraction, double dx, double stripWidth) {
  if (stripWidth <= 0) return openFraction;
  // With a 200 pixel strip, dx = -50 takes 0.25 to 0.5.
  return std::clamp(openFraction - dx / stripWidth, 0.0, 1.0);
}

bool opensOnRelease(double openFraction, double velocity) {
  if (velocity < -kSwipeFlingSpeed) return true;
  return velocity <= kSwipeFlingSpeed && openFraction >= 0.5;
}

RevealSpan revealSpan(double rowWidth, double revealWidth) {
  const double width = std::clamp(revealWidth, 0.0, std::max(0.0, rowWidth));
  return {rowWidth - width, width};
}

}  // namespace orvane::common::lists
