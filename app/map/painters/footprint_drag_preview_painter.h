#pragma once

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QSizeF>
#include <vector>

class QPainter;

namespace orvane::map {

// The footprint outline of a placed model previewed where it is dragged.
struct FootprintDragPreviewPainter {
  std::vector<QLineF> segments;  // screen coordinates before the drag
  QPointF anchor;                // same coordinates
  QPointF origin;                // the preview box's top-left corner on the screen
  QPointF dragOffset;
  QColor colour;  // the model's colour

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const FootprintDragPreviewPainter& old) const {
    return segments != old.segments || anchor != old.anchor || origin != old.origin || dragOffset != old.dragOffset ||
           colour != old.colour;
  }
};

}  // namespace orvane::map
