#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPointF>

namespace orvane::planning {

// The constellation stick-figure segments of one frame, stroked together as
// soft glowing lines.
struct ConstellationLineBatch {
  QPainterPath path;
  bool empty = true;
};

// Adds the segment from a to b, each end stopping short of its star by 0.12
// of its length (at most 1.5 px); nothing for a non-finite end or a segment
// shorter than 3 px.
void addConstellationSegment(ConstellationLineBatch& batch, QPointF a, QPointF b);

// Strokes the batch in three passes, wide and faint to narrow and bright, in
// the colour (139, 203, 185) at `opacity` (clamped to 0..1).
void drawConstellationLines(const ConstellationLineBatch& batch, QPainter& canvas, double opacity,
                            double lineWidth = 0.7);

}  // namespace orvane::planning
