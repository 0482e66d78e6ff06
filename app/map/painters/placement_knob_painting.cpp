/*
 * Draws the disc and the text of a placement control as two separate calls, so a caller paints the
 * disc first and the label over it.
 */
#include "map/painters/placement_knob_painting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "common/widgets/painters/canvas_painting.h"
#include "map/painters/core/placement_control_geometry.h"

namespace orvane::map {

void paintKnobLabel(QPainter& painter, QPointF centre, const QString& text, const KnobLabelStyle& style) {
  QFont font = painter.font();
  // QFont needs a pixel size above zero, so a size that rounds to 0, such as 0.4, becomes 1.
  font.setPixelSize(std::max(1, qRound(style.size)));
  font.setWeight(static_cast<QFont::Weight>(style.weight));
  const QFontMetricsF metrics(font);
  const double w = metrics.horizontalAdvance(text);
  const double h = metrics.height();
  const double scale = knobLabelScale(w, h);
  painter.save();
  // Moving the origin before scaling keeps the label's middle on the centre; the text rectangle is
  // then given unscaled around (0, 0).
  painter.translate(centre);
  painter.scale(scale, scale);
  painter.setFont(font);
  painter.setPen(style.colour);
  painter.drawText(QRectF(-w / 2, -h / 2, w, h), Qt::AlignCenter | Qt::TextSingleLine, text);
  painter.restore();
}

void paintControlKnob(QPainter& painter, QPointF centre, double radius, const QColor& colour) {
  QPainterPath shadow;
  shadow.addEllipse(centre + QPointF(0, 1.5), radius, radius);
  common::paintBlurredPath(painter, shadow, QColor(0, 0, 0, 51), 3);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(centre, radius, radius);
  // Pen and brush stay changed on return, so a caller sets its own afterwards.
  painter.setPen(QPen(QColor(255, 255, 255, 34), 1.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius, radius);
}

}  // namespace orvane::map
