#pragma once

#include <QPen>
#include <QPointF>

class QPainter;

namespace orvane::map {

// Draws the line from `from` to `to` with `pen` as 16-px pieces along its
// major axis, each clipped to its own rectangle (without anti-aliasing of
// the clip), so that a long stroke never rasterises across the whole canvas
// at once; a line of 16 px or less is drawn in one call.
void drawSegmentedLine(QPainter& painter, QPointF from, QPointF to, const QPen& pen);

}  // namespace orvane::map
