#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace orvane::weather {

// A two-tone checkerboard of 6 px cells laid from the rect's top-left corner,
// the top-left cell the darker #B8C0CE and its neighbours the lighter
// #F4F6FA; cells at the right and bottom edges are drawn whole.
void drawCheckerboard(QPainter& painter, const QRectF& rect);

// A colour filling its whole area, over the checkerboard when it is not fully
// opaque, so that its transparency shows.
struct ColourSwatchPainter {
  QColor colour;

  void paint(QPainter& painter, QSizeF size) const;
};

}  // namespace orvane::weather
