/*
 * Renders map pins into premultiplied images: a complete marker with stem, head and foot, or a pin
 * face laid over a given picture. Both take colour and glyph from the pin kind, and selection
 * swaps the pin colour and white between disc and glyph. Later shapes cover earlier ones, so the
 * drawing order matters.
 */
#include "common/widgets/painters/home_map_pin_painter.h"

#include <QPainter>
#include <cmath>

#include "platform/ui/material_icons.h"

namespace orvane::common::inline widgets {
namespace {

const char* pinGlyphName(HomeMapPinKind kind) {
  return kind == HomeMapPinKind::camera ? "photo_camera_outlined" : "landscape_outlined";
}

void fillDisc(QPainter& painter, QPointF centre, double radius, const QColor& colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(centre, radius, radius);
}

void paintGlyph(QPainter& painter, QPointF centre, double size, HomeMapPinKind kind, const QColor& colour) {
  platform::ui::paintMaterialIcon(painter, QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size),
                                  pinGlyphName(kind), colour, size);
}

}  // namespace

QColor homeMapPinColor(HomeMapPinKind kind) {
  return kind == HomeMapPinKind::camera ? QColor(63, 109, 181) : QColor(236, 54, 96);
}

QImage drawPinMarkerImage(HomeMapPinKind kind, bool selected, double scale) {
  QImage image(static_cast<int>(std::lround(48 * scale)), static_cast<int>(std::lround(56 * scale)),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // From here on coordinates are in logical units; at scale 1.5 the image is 72 by 84 pixels.
  painter.scale(scale, scale);
  const QColor c = homeMapPinColor(kind);
  const QColor white(Qt::white);
  const QPointF head(24, 20);
  const QPointF foot(24, 44);
  painter.setPen(QPen(c, 2));
  painter.drawLine(QPointF(24, 32), foot);
  // The head reaches down to y = 34 and so covers the top of the stem, which starts at 32.
  fillDisc(painter, head, 14, c);
  // Unselected, this leaves a coloured ring 2 units wide; selected, the head is one solid disc.
  fillDisc(painter, head, 12, selected ? c : white);
  paintGlyph(painter, head, 16, kind, selected ? white : c);
  fillDisc(painter, foot, 6.5, white);
  // The white left around the foot is 1.5 units wide, or 0.5 when selected.
  fillDisc(painter, foot, selected ? 6 : 5, c);
  return image;
}

QImage drawPinBadgeImage(const QImage& base, HomeMapPinKind kind, bool selected) {
  QImage image(base.size(), QImage::Format_ARGB32_Premultiplied);
  // A null picture has no size, and a painter cannot draw on a null image.
  if (image.isNull()) return image;
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QPointF(0, 0), base);
  // Positions down the picture follow its width too: 96 pixels wide gives u = 0.5 and a face
  // centred at (48, 68).
  const double u = image.width() / 192.0;
  const QColor c = homeMapPinColor(kind);
  const QPointF centre(96 * u, 136 * u);
  fillDisc(painter, centre, 38.5 * u, selected ? c : QColor(Qt::white));
  paintGlyph(painter, centre, 56 * u, kind, selected ? QColor(Qt::white) : c);
  return image;
}

}  // namespace orvane::common::widgets
