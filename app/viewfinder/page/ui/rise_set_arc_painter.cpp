/*
 * Strokes each arc twice, a dark line under a coloured one, and then sets an icon at its first
 * point. The painter shares an immutable arc list, and change detection compares the list's
 * address, so a new list has to be supplied for new arcs to be noticed.
 */
#include "viewfinder/page/ui/rise_set_arc_painter.h"

#include <QPainterPath>
#include <string_view>

#include "platform/ui/material_icons.h"

namespace orvane::viewfinder {
namespace {

constexpr double kIconSize = 16;

std::string_view iconOf(SweepArcKind kind) {
  switch (kind) {
    case SweepArcKind::sunrise:
      return "wb_sunny";
    case SweepArcKind::sunset:
      return "wb_twilight";
    case SweepArcKind::moonrise:
      return "nightlight_round";
    case SweepArcKind::moonset:
      return "bedtime";
  }
  return "wb_sunny";
}

// Gives arcs() something to refer to when the painter was default-constructed and holds no list.
const std::vector<RiseSetArc>& noArcs() {
  static const std::vector<RiseSetArc> empty;
  return empty;
}

}  // namespace

RiseSetArcPainter::RiseSetArcPainter(std::shared_ptr<const std::vector<RiseSetArc>> arcs,
                                     Qt::LayoutDirection textDirection)
    : arcs_(std::move(arcs)), textDirection_(textDirection) {}

const std::vector<RiseSetArc>& RiseSetArcPainter::arcs() const { return arcs_ ? *arcs_ : noArcs(); }

bool RiseSetArcPainter::horizonArcsChanged(const RiseSetArcPainter& previous) const {
  return arcs_ != previous.arcs_ || textDirection_ != previous.textDirection_;
}

void RiseSetArcPainter::paint(QPainter& painter) const {
  if (arcs().empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setLayoutDirection(textDirection_);
  for (const RiseSetArc& arc : arcs()) {
    QPainterPath path;
    for (const std::vector<common::PlanePoint>& line : arc.polylines) {
      // Starting each polyline with moveTo keeps separate pieces unconnected. front() requires
      // every polyline to have a point, and the icon below requires every arc to have a polyline.
      path.moveTo(line.front().x, line.front().y);
      for (std::size_t i = 1; i < line.size(); ++i) path.lineTo(line[i].x, line[i].y);
    }
    // Drawn first and 2 px wider, so 1 px of dark edge remains on each side of the colour.
    painter.strokePath(path, QPen(QColor(0, 0, 0, 115), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QColor colour = QColor::fromRgba(arc.colour);
    colour.setAlphaF(0.95);
    painter.strokePath(path, QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The icon marks the arc's start, above the Sun's arcs and below the Moon's.
    const common::PlanePoint start = arc.polylines.front().front();
    const bool sun = arc.kind == SweepArcKind::sunrise || arc.kind == SweepArcKind::sunset;
    // For a start at y = 200 the box spans 180 to 196 for the Sun and 204 to 220 for the Moon.
    const QRectF box(start.x - kIconSize / 2, sun ? start.y - kIconSize - 4 : start.y + 4, kIconSize, kIconSize);
    platform::ui::paintMaterialIcon(painter, box, iconOf(arc.kind), QColor::fromRgba(arc.colour), kIconSize);
  }
  painter.restore();
}

}  // namespace orvane::viewfinder
