/*
 * Paints the angle of view as a fan with a dot at its apex and the text inside. The apex and reach
 * are worked out from the current widget size, so the figure follows a resize.
 */
#include "planning/photo_calculators/ui/angle_of_view_diagram.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/theme.h"

namespace orvane::planning {

AngleOfViewDiagram::AngleOfViewDiagram(double angleDegrees, QString text, QWidget* parent)
    : QWidget(parent), angle_(angleDegrees), text_(std::move(text)) {
  setObjectName(QStringLiteral("angleOfViewDiagram"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

QSize AngleOfViewDiagram::sizeHint() const { return {320, 120}; }

QPointF AngleOfViewDiagram::apex() const { return {width() / 2.0, height() - 8.0}; }

// At 320 by 120 this is min(104, 152) = 104, which leaves 8 pixels above the fan. The floor of 1
// keeps the radius positive in a tiny widget.
double AngleOfViewDiagram::reach() const { return std::max(1.0, std::min(height() - 16.0, width() / 2.0 - 8)); }

void AngleOfViewDiagram::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF c = apex();
  const double r = reach();
  const double shown = std::clamp(angle_, 0.0, 180.0);
  // Qt's angles count counter-clockwise from 3 o'clock; the fan is centred on 12.
  const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
  QPainterPath fan;
  fan.moveTo(c);
  // For 60 degrees the arc starts at 120 and sweeps clockwise to 60, passing 90 at the top.
  fan.arcTo(box, 90 + shown / 2, -shown);
  fan.closeSubpath();
  painter.fillPath(fan, platform::ui::withAlpha(colors.accent, 0.16));
  painter.setPen(QPen(colors.accent, 1.5));
  painter.drawPath(fan);
  painter.setBrush(colors.text);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(c, 4, 4);
  painter.setFont(theme.font(1.0, 600));
  painter.setPen(colors.text);
  // The box is 24 high, so the text is centred 0.6 of the reach above the apex.
  painter.drawText(QRectF(c.x() - r, c.y() - 0.6 * r - 12, 2 * r, 24), Qt::AlignCenter, text_);
}

}  // namespace orvane::planning
