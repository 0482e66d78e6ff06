/*
 * Draws the camera glyph in two passes: the body as a stroked outline without fill, then the star
 * as a filled shape without stroke. Both use grid coordinates under one scale, and the save and
 * restore around them give the caller its transform, pen and brush back.
 */
#include "weather/shared_views/astro_camera_icon_painter.h"

#include <QPainterPath>
#include <QPen>
#include <cmath>
#include <numbers>

namespace orvane::weather {
namespace {

// A quarter circle of radius 2 around `centre`, from `startAngle` (degrees,
// counter-clockwise from 3 o'clock) turning clockwise: each rounds one outer
// corner of the body.
void cornerArc(QPainterPath& path, QPointF centre, double startAngle) {
  path.arcTo(QRectF(centre.x() - 2, centre.y() - 2, 4, 4), startAngle, -90);
}

}  // namespace

void AstroCameraIconPainter::paint(QPainter& painter, const QSizeF& size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size.width() / 24, size.height() / 24);

  // Starts where the first arc begins, since arcTo would otherwise join the two points with a
  // straight line.
  QPainterPath body(QPointF(5, 19));
  cornerArc(body, {5, 17}, 270);  // to (3, 17)
  body.lineTo(3, 9);
  cornerArc(body, {5, 9}, 180);  // to (5, 7)
  body.lineTo(7.2, 7);
  body.lineTo(9, 5);
  body.lineTo(15, 5);
  body.lineTo(16.8, 7);
  body.lineTo(19, 7);
  cornerArc(body, {19, 9}, 90);  // to (21, 9)
  body.lineTo(21, 17);
  cornerArc(body, {19, 17}, 0);  // to (19, 19)
  body.closeSubpath();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  painter.drawPath(body);

  QPainterPath star;
  for (int k = 0; k < 10; ++k) {
    const double angle = (k * 36.0 - 90.0) * std::numbers::pi / 180.0;
    // Even k are tips and odd k notches, 36 degrees apart from the top: k = 0 gives (12, 8.8), k =
    // 1 about (13.06, 11.74).
    const double distance = k % 2 == 0 ? 4.4 : 1.8;
    const QPointF p(12 + distance * std::cos(angle), 13.2 + distance * std::sin(angle));
    if (k == 0)
      star.moveTo(p);
    else
      star.lineTo(p);
  }
  star.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPath(star);
  painter.restore();
}

}  // namespace orvane::weather
