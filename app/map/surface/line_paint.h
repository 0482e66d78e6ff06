#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTransform>
#include <vector>

namespace orvane::map {

// One line as a frame paints it: a stroked outline filled in its colour where
// `place` puts it, or else a polyline stroked with `pen`.
struct LinePaint {
  const QPainterPath* outline = nullptr;
  QTransform place;
  QColor colour;
  QPolygonF polyline;
  QPen pen;
  QRectF bounds;  // the view pixels the line stays within
};

// Paints the lines in order over `area` of the painter (view pixels, the
// painter unmoved). Qt's raster engine hands every batch of a fill's spans to
// its thread pool and waits, a wake-up per batch; painted on that pool's own
// threads it fills inline. So consecutive runs of lines go, each on a pool
// thread, into a layer of their own, and the layers are laid over the frame
// in order: laying "over" is associative, so the frame differs from painting
// each line on it by rounding only. Where the painter is moved, blends
// otherwise or already runs on a pool thread, the lines are painted directly.
void paintLines(QPainter& painter, const std::vector<LinePaint>& lines, const QRectF& area);

}  // namespace orvane::map
