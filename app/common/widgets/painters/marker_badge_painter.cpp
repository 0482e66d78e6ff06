/*
 * Renders marker images, a badge and an arrow, in logical units on transparent images whose pixel
 * size follows the pixel ratio. The badge builds up on one layer in a fixed order: shadow, blur,
 * rings, tinted icon. The blur has to come before the rings, as it softens whatever the layer
 * already holds. Opacity is applied last, to the finished layer.
 */
#include "common/widgets/painters/marker_badge_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/ui/box_blur.h"

namespace orvane::common::inline widgets {
namespace {

constexpr double kBadgeSize = 20;
constexpr double kBadgeRadius = 8.5;
constexpr double kIconSide = 12.8;
constexpr double kArrowSize = 16;
const QColor kArrowFill(0xFF, 0xB3, 0x00);

QImage transparentImage(double logicalSide, double pixelRatio) {
  // A side of 20 at ratio 1.5 gives 30 pixels. The ratio is not stored in the image, so painters
  // that use logical units scale themselves by it.
  const int side = static_cast<int>(std::lround(logicalSide * pixelRatio));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void fillRoundedSquare(QPainter& painter, QPointF centre, double side, double corner, const QColor& colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawRoundedRect(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), corner, corner);
}

// The icon drawn in a single colour: its alpha kept, its colours replaced (source-in).
QImage tinted(const QImage& icon, const QColor& tint) {
  // Painting detaches this image from any data shared with the caller's icon, which keeps its own
  // colours.
  QImage out = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&out);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(out.rect(), tint);
  return out;
}

}  // namespace

void drawBadgeRings(QPainter& painter, QPointF centre, const QColor& inner, const QColor& ring, double radius) {
  // Largest first, as each square covers the middle of the one before. At radius 8.5 the sides are
  // 15.3, 13.6 and 11.05, which leaves a white rim of 0.85 and a ring of 1.275.
  fillRoundedSquare(painter, centre, 1.8 * radius, 4, Qt::white);
  fillRoundedSquare(painter, centre, 1.6 * radius, 3, ring);
  fillRoundedSquare(painter, centre, 1.3 * radius, 4, inner);
}

QImage paintMarkerBadge(const QImage& icon, const MarkerBadgeLook& look, double pixelRatio) {
  // The shadow is blurred on its own image, then the badge drawn over it.
  QImage layer = transparentImage(kBadgeSize, pixelRatio);
  {
    // The enclosing block ends this painter before the blur changes the layer's pixels.
    QPainter shadow(&layer);
    shadow.setRenderHint(QPainter::Antialiasing);
    shadow.scale(pixelRatio, pixelRatio);
    shadow.setPen(Qt::NoPen);
    shadow.setBrush(QColor(0, 0, 0, 85));  // black at alpha 1/3
    // The shadow sits half a unit below the badge's centre and ends at y = 19, leaving one unit
    // for the blur to spread into.
    shadow.drawEllipse(QPointF(10, 10.5), kBadgeRadius, kBadgeRadius);
  }
  platform::ui::blurImage(layer, 1.0 * pixelRatio);
  {
    QPainter painter(&layer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(pixelRatio, pixelRatio);
    const QPointF centre(kBadgeSize / 2, kBadgeSize / 2);
    drawBadgeRings(painter, centre, look.inner, look.ring, kBadgeRadius);
    // Without an icon the badge is the shadow and rings alone.
    if (!icon.isNull()) {
      const QRectF target(centre.x() - kIconSide / 2, centre.y() - kIconSide / 2, kIconSide, kIconSide);
      painter.drawImage(target, tinted(icon, look.iconTint));
    }
  }
  if (look.opacity >= 1) return layer;
  QImage faded = transparentImage(kBadgeSize, pixelRatio);
  QPainter painter(&faded);
  // Fading the whole layer at once keeps the covered squares from showing through the upper ones.
  // An opacity of 0 or less gives an empty image of the same size.
  painter.setOpacity(std::max(look.opacity, 0.0));
  painter.drawImage(0, 0, layer);
  return faded;
}

QImage paintOverrideArrow(double pixelRatio) {
  QImage image = transparentImage(kArrowSize, pixelRatio);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(pixelRatio, pixelRatio);
  QPainterPath arrow;
  arrow.moveTo(8, 1);
  arrow.lineTo(14.5, 14);
  arrow.lineTo(8, 11.52);
  arrow.lineTo(1.5, 14);
  arrow.closeSubpath();
  QPen outline(QColor(0, 0, 0, 153), 2.2);  // black at alpha 0.6
  outline.setJoinStyle(Qt::RoundJoin);
  // The stroke is centred on the arrow's edge and the fill then hides its inner half, so 1.1 of
  // the 2.2 units stay visible.
  painter.strokePath(arrow, outline);
  painter.fillPath(arrow, kArrowFill);
  return image;
}

}  // namespace orvane::common::widgets
