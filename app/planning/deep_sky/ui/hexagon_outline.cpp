/*
 * Paints a regular hexagon outline in the theme's accent colour, scaled to the widget's fixed
 * square and repainted when the theme changes.
 */
#include "planning/deep_sky/ui/hexagon_outline.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

HexagonOutline::HexagonOutline(int size, QWidget* parent) : QWidget(parent) {
  setFixedSize(size, size);
  Theme::repaintOnChange(this);
}

void HexagonOutline::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  painter.setPen(
      QPen(Theme::of(this).colors().accent, std::max(1.5, side / 11), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF centre = QRectF(rect()).center();
  const double radius = side * 0.4;
  QPainterPath path;
  for (int i = 0; i < 6; ++i) {
    // Starting at −90° puts the first corner at the top, as y grows downwards; the others follow
    // in steps of 60°.
    const double angle = std::numbers::pi / 3 * i - std::numbers::pi / 2;
    const QPointF corner = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    if (i == 0) {
      path.moveTo(corner);
    } else {
      path.lineTo(corner);
    }
  }
  path.closeSubpath();
  painter.drawPath(path);
}

}  // namespace orvane::planning
