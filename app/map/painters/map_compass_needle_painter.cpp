/*
 * Fills the two triangles that compassNeedleShape computes for the canvas size, north in a fixed
 * red and south in the caller's colour, both without outlines.
 */
#include "map/painters/map_compass_needle_painter.h"

#include <QPainter>
#include <QPolygonF>

#include "map/painters/core/hint_geometry.h"

namespace orvane::map {

namespace {

QPolygonF triangle(const std::array<common::PlanePoint, 3>& points) {
  QPolygonF polygon;
  for (const auto& p : points) polygon << QPointF(p.x, p.y);
  return polygon;
}

}  // namespace

void MapCompassNeedlePainter::paint(QPainter& painter, QSizeF size) const {
  const CompassNeedleShape shape = compassNeedleShape(size.width(), size.height());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xE5, 0x39, 0x35));
  painter.drawPolygon(triangle(shape.north));
  QColor south = colour;
  // The factor applies to the colour's own alpha, so a colour at 0.5 ends at 0.4.
  south.setAlphaF(south.alphaF() * 0.8);
  painter.setBrush(south);
  painter.drawPolygon(triangle(shape.south));
  painter.restore();
}

}  // namespace orvane::map
