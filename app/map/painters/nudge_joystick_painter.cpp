/*
 * Draws a joystick from back to front: base disc, arrowheads, knob and optional label. Only the
 * knob and its label move with knobOffset; the rest depends on the canvas size.
 */
#include "map/painters/nudge_joystick_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "map/painters/core/placement_control_geometry.h"
#include "map/painters/placement_knob_painting.h"

namespace orvane::map {

void NudgeJoystickPainter::paint(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  const QPointF c(w / 2, size.height() / 2);
  const double radius = w / 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ringColour, 1.5));
  painter.setBrush(baseColour);
  // Half of the 1.5 px ring lies outside the ellipse, so the radius is cut by 1 px to keep it
  // within the canvas width.
  painter.drawEllipse(c, radius - 1, radius - 1);

  painter.setPen(QPen(arrowColour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Without this, drawPath would fill the open arrowheads with the base colour.
  painter.setBrush(Qt::NoBrush);
  for (const ControlStroke& head : joystickArrowheads(w, size.height())) {
    QPainterPath path(QPointF(head[0].x, head[0].y));
    path.lineTo(head[1].x, head[1].y);
    path.lineTo(head[2].x, head[2].y);
    painter.drawPath(path);
  }

  // The knob is always drawn at the control's own radius.
  const QPointF k = c + knobOffset;
  paintControlKnob(painter, k, kControlKnobRadius, knobColour);
  if (label) paintKnobLabel(painter, k, *label, {labelColour, 14, 700});
  painter.restore();
}

}  // namespace orvane::map
