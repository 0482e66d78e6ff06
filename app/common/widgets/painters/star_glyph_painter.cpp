#include "common/widgets/painters/star_glyph_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "common/widgets/painters/canvas_painting.h"

namespace orvane::common::inline widgets {

namespace {

constexpr double kUnitSize = 48;
constexpr double kHaloRadius = 13;

QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
  return colour;
}

// The sparkle's outline in the 48-unit square, y down: tips at (0, ±15) and
// (±11, 0), pinched through the inner corners (±1.5, ±1.1).
QPainterPath sparkleOutline() {
  QPainterPath path(QPointF(0, -15));
  path.quadTo(0.45, -2.3, 1.5, -1.1);
  path.quadTo(3.5, -0.3, 11, 0);
  path.quadTo(3.5, 0.3, 1.5, 1.1);
  path.quadTo(0.45, 2.3, 0, 15);
  path.quadTo(-0.45, 2.3, -1.5, 1.1);
  path.quadTo(-3.5, 0.3, -11, 0);
  path.quadTo(-3.5, -0.3, -1.5, -1.1);
  path.quadTo(-0.45, -2.3, 0, -15);
  path.closeSubpath();
  return path;
}

QPainterPath disc(double radius) {
  QPainterPath path;
  path.addEllipse(QPointF(0, 0), radius, radius);
  return path;
}

}  // namespace

double starBrightnessFactor(double magnitude) {
  const double m = std::isfinite(magnitude) ? std::clamp(magnitude, -1.5, 8.0) : 2.0;
  return 0.38 + 0.62 * std::pow(10.0, -0.12 * (m + 1.5));
}

void StarGlyphPainter::paint(QPainter& painter, QSizeF size) const {
  const double scale = std::min(size.width(), size.height()) / kUnitSize;
  if (!(scale > 0)) return;
  const double b = starBrightnessFactor(magnitude);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(size.width() / 2, size.height() / 2);
  painter.scale(scale, scale);
  painter.setPen(Qt::NoPen);

  QRadialGradient halo(QPointF(0, 0), kHaloRadius);
  halo.setColorAt(0, withOpacity(colour, 0.48 * b));
  halo.setColorAt(0.28, withOpacity(colour, 0.16 * b));
  halo.setColorAt(1, withOpacity(colour, 0));
  painter.setBrush(halo);
  painter.drawEllipse(QPointF(0, 0), kHaloRadius, kHaloRadius);

  const QPainterPath outline = sparkleOutline();
  paintBlurredPath(painter, outline, withOpacity(colour, 0.45 * b), 0.7);
  const QColor lifted = QColor::fromRgbF(colour.redF() + (1 - colour.redF()) * 0.35f,
                                         colour.greenF() + (1 - colour.greenF()) * 0.35f,
                                         colour.blueF() + (1 - colour.blueF()) * 0.35f);
  painter.fillPath(outline, withOpacity(lifted, 0.68 * b));

  paintBlurredPath(painter, disc(2.8), withOpacity(colour, b), 1.3);
  painter.fillPath(disc(1.5), withOpacity(QColor(0xF5, 0xF6, 0xFA), b));
  painter.restore();
}

}  // namespace orvane::common::widgets
