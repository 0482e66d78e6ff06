/*
 * Works out plain pixel geometry for a cursor label and keeps no state between calls.
 */
#include "planning/meteors/core/gmn_plot_cursor_layout.h"

#include <algorithm>

namespace orvane::planning {

GmnCursorLabelBox placeGmnCursorLabel(double x, double y, double areaWidth, double areaHeight, double textWidth,
                                      double textHeight) {
  GmnCursorLabelBox box;
  box.width = textWidth + 12;
  box.height = textHeight + 8;
  double left = x + 8;
  // With x 290, a box 62 wide and an area of 300, 298 + 62 passes the edge, so left becomes 220.
  if (left + box.width > areaWidth) left = std::max(x - box.width - 8, 4.0);
  box.left = std::clamp(left, 4.0, std::max(areaWidth - box.width - 4, 4.0));
  box.top = std::clamp(y - box.height - 8, 4.0, std::max(areaHeight - box.height - 4, 4.0));
  return box;
}

double gmnCursorLabelTextLimit(double areaWidth) { return std::max(areaWidth - 24, 60.0); }

}  // namespace orvane::planning
