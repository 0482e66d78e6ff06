#include "common/widgets/painters/home_map_pin_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/ui/material_icons.h"

namespace orvane::common::inline widgets {
namespace {

// Where the head of a pin picture sits, as shares of the picture's width
// (centre x, centre y, radius): the pictures draw a head of radius 60 at
// (72, 66) on a 144-pixel-wide canvas.
constexpr double kPictureHeadX = 0.5;
constexpr double kPictureHeadY = 66.0 / 144.0;
constexpr double kPictureHeadRadius = 60.0 / 144.0;

const char* pinIconName(HomeMapPinKind kind) { return kind == HomeMapPinKind::camera ? "photo_camera" : "landscape"; }

// The face: a disc and the icon in the contrasting colour.
void paintFace(QPainter& painter, QPointF centre, double radius, HomeMapPinKind kind, bool selected) {
  const QColor pin = homeMapPinColor(kind);
  painter.setPen(Qt::NoPen);
  painter.setBrush(selected ? pin : QColor(Qt::white));
  painter.drawEllipse(centre, radius, radius);
  const double iconSize = radius * 1.25;
  const QRectF box(centre.x() - iconSize / 2, centre.y() - iconSize / 2, iconSize, iconSize);
  platform::ui::paintMaterialIcon(painter, box, pinIconName(kind), selected ? QColor(Qt::white) : pin, iconSize);
}

}  // namespace

QColor homeMapPinColor(HomeMapPinKind kind) {
  return kind == HomeMapPinKind::camera ? QColor(0x1E, 0x88, 0xE5) : QColor(0xE9, 0x1E, 0x63);
}

QImage drawPinFace(const QImage& picture, HomeMapPinKind kind, bool selected) {
  QImage face = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (face.isNull()) return face;
  QPainter painter(&face);
  painter.setRenderHint(QPainter::Antialiasing);
  const double width = face.width();
  paintFace(painter, {width * kPictureHeadX, width * kPictureHeadY}, width * kPictureHeadRadius * 0.72, kind,
            selected);
  return face;
}

QImage drawVectorPin(HomeMapPinKind kind, bool selected, double pixelRatio) {
  QImage image(static_cast<int>(std::lround(48 * pixelRatio)), static_cast<int>(std::lround(56 * pixelRatio)),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(pixelRatio, pixelRatio);

  const QColor pin = homeMapPinColor(kind);
  const QPointF head(24, 21);
  const double radius = 17;
  const QPointF tip(24, 52);
  // The body: the head circle joined to the tip by its two tangents.
  const double d = tip.y() - head.y();
  const double touchY = head.y() + radius * radius / d;
  const double touchX = radius * std::sqrt(1 - (radius / d) * (radius / d));
  QPainterPath body;
  body.addEllipse(head, radius, radius);
  QPainterPath point;
  point.moveTo(tip);
  point.lineTo(head.x() - touchX, touchY);
  point.lineTo(head.x() + touchX, touchY);
  point.closeSubpath();
  body = body.united(point);
  painter.setPen(QPen(Qt::white, selected ? 3.0 : 1.5));
  painter.setBrush(selected ? pin.darker(125) : pin);
  painter.drawPath(body);

  paintFace(painter, head, radius * 0.72, kind, selected);

  painter.setPen(Qt::NoPen);
  painter.setBrush(pin.darker(150));
  painter.drawEllipse(QPointF(tip.x(), tip.y() + 1.5), 2.0, 2.0);
  return image;
}

}  // namespace orvane::common::widgets
