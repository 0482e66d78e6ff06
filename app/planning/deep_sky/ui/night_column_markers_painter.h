#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>
#include <optional>

#include "planning/deep_sky/core/night_axis_layout.h"

namespace orvane::planning {

// The marked columns (nights) of the year charts: the first marked column in
// "text" (1.5 wide), the second in "dimText" (1 wide) unless it is today's,
// and today's in "dateToday" (1.5 wide), each a vertical line at the
// column's centre from the top to the chart's height. An absent column draws
// nothing. It keeps only the inputs it was built with and repaints when any
// differs.
struct NightColumnMarkersPainter {
  NightAxisLayout layout;
  double chartHeight = 0;
  std::optional<int> firstMarked;
  std::optional<int> secondMarked;
  std::optional<int> today;
  QColor text;
  QColor dimText;
  QColor dateToday;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const NightColumnMarkersPainter& old) const { return !(old == *this); }
  bool operator==(const NightColumnMarkersPainter&) const = default;
};

}  // namespace orvane::planning
