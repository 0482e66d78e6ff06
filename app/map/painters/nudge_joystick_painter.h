#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

namespace orvane::map {

// The nudge joystick of model placement and pin nudging: a base disc with
// four arrowheads and the knob, dragged away from the centre.
struct NudgeJoystickPainter {
  QPointF knobOffset;
  double knobRadius = 28;
  std::optional<QString> label{};
  QColor labelColour;  // accentInk, or the arrow colour without one
  QColor baseColour;   // surfaceAlt
  QColor ringColour;   // border
  QColor knobColour;   // accent
  QColor arrowColour;  // dimText

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const NudgeJoystickPainter& old) const {
    return knobOffset != old.knobOffset || label != old.label || labelColour != old.labelColour ||
           baseColour != old.baseColour || ringColour != old.ringColour || knobColour != old.knobColour ||
           arrowColour != old.arrowColour;
  }
};

}  // namespace orvane::map
