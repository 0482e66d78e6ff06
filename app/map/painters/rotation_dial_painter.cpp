/*
 * Paints the dial from back to front around the middle of the given size, so the handle, drawn
 * last, lies over the ring.
 */
#include "map/painters/rotation_dial_painter.h"

#include <QPainter>

#include "map/painters/core/placement_control_geometry.h"
#include "map/painters/placement_knob_painting.h"

namespace orvane::map {

void RotationDialPainter::paint(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  const QPointF c(w / 2, size.height() / 2);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ringColour, 1.5));
  painter.setBrush(baseColour);
  // The radius is 1 px short of half the width, which keeps the outer 0.75 px of the stroke inside
  // the canvas.
  painter.drawEllipse(c, w / 2 - 1, w / 2 - 1);

  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(c, ringRadius, ringRadius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ringColour);
  // Screen y grows downwards, so minus ringRadius is straight up: centre (66, 66) and radius 45
  // give (66, 21).
  painter.drawEllipse(c + QPointF(0, -ringRadius), 2.5, 2.5);

  paintControlKnob(painter, c, kControlKnobRadius, knobColour);
  paintKnobLabel(painter, c, QString::fromStdString(rotationDialLabel(value)), {labelColour, 16, 700});

  const common::PlanePoint handle = rotationDialHandle({c.x(), c.y()}, ringRadius, handleAngle);
  paintControlKnob(painter, QPointF(handle.x, handle.y), 11, knobColour);
  painter.restore();
}

}  // namespace orvane::map
