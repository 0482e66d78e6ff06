/*
 * Fills an area with one colour. When its alpha is not 255 the checkerboard goes down first,
 * because the blended fill has to land on top of it.
 */
#include "weather/forecast/ui/colour_swatch_painter.h"

#include <QPainter>

namespace orvane::weather {

namespace {

constexpr double kCell = 6;
const QColor kLight(0xF4, 0xF6, 0xFA);
const QColor kDark(0xB8, 0xC0, 0xCE);

}  // namespace

void drawCheckerboard(QPainter& painter, const QRectF& rect) {
  int j = 0;
  for (double y = rect.top(); y < rect.bottom(); y += kCell, ++j) {
    int i = 0;
    for (double x = rect.left(); x < rect.right(); x += kCell, ++i) {
      // The parity of column plus row alternates both ways: cell (0, 0) is dark, (1, 0) light and
      // (1, 1) dark again.
      painter.fillRect(QRectF(x, y, kCell, kCell), (i + j) % 2 == 1 ? kLight : kDark);
    }
  }
}

void ColourSwatchPainter::paint(QPainter& painter, QSizeF size) const {
  const QRectF rect(QPointF(0, 0), size);
  if (colour.alpha() != 255) drawCheckerboard(painter, rect);
  painter.fillRect(rect, colour);
}

}  // namespace orvane::weather
