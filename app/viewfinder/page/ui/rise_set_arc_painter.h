#pragma once

#include <QPainter>
#include <memory>
#include <vector>

#include "viewfinder/scene/core/sweep_paths.h"

namespace orvane::viewfinder {

// Paints the rise and set arcs along the horizon: each polyline as a 5 px
// stroke of black at 45 % opacity, then as a 3 px stroke of its colour at
// 95 %, both with round caps and joins, then the arc's icon at its start,
// above the Sun's arcs and below the Moon's, laid out in the text direction.
class RiseSetArcPainter {
 public:
  RiseSetArcPainter() = default;
  RiseSetArcPainter(std::shared_ptr<const std::vector<RiseSetArc>> arcs, Qt::LayoutDirection textDirection);

  const std::vector<RiseSetArc>& arcs() const;
  Qt::LayoutDirection textDirection() const { return textDirection_; }

  void paint(QPainter& painter) const;

  // Whether replacing `previous` by this painter needs a repaint: another
  // arc list (the list object, not its contents) or another text direction.
  bool horizonArcsChanged(const RiseSetArcPainter& previous) const;

 private:
  std::shared_ptr<const std::vector<RiseSetArc>> arcs_;
  Qt::LayoutDirection textDirection_ = Qt::LeftToRight;
};

}  // namespace orvane::viewfinder
