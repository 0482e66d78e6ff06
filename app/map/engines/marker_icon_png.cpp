/*
 * Paints a marker pin into an in-memory image and keeps its PNG encoding in a static for later
 * calls.
 */
#include "map/engines/marker_icon_png.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace orvane::map {

const QByteArray& renderMarkerIconPng() {
  static const QByteArray bytes = [] {
    QImage image(24, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(0xE5, 0x39, 0x35));
    QPainterPath path;
    path.moveTo(12, 31);
    path.cubicTo(4, 20, 1, 16, 1, 11);
    // The arc starts at the left point (1, 11) and runs clockwise over the top to (23, 11), where
    // the closing curve begins.
    path.arcTo(1, 0, 22, 22, 180, -180);
    path.cubicTo(23, 16, 20, 20, 12, 31);
    painter.drawPath(path);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(12, 11), 4, 4);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
  }();
  return bytes;
}

}  // namespace orvane::map
