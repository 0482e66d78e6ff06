#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvane::map {

// The rotation dial of model placement: a ring with its top dot, the centre
// knob showing the heading and the handle dragged around the ring.
struct RotationDialPainter {
  double value = 0;        // degrees, shown on the knob
  double handleAngle = 0;  // degrees clockwise from up
  double handleRadius = 11;
  double ringRadius = 45;  // the control's size / 2 − 21
  QColor baseColour;       // surfaceAlt
  QColor ringColour;       // border
  QColor knobColour;       // accent
  QColor labelColour;      // accentInk

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const RotationDialPainter& old) const {
    return value != old.value || handleAngle != old.handleAngle || baseColour != old.baseColour ||
           ringColour != old.ringColour || knobColour != old.knobColour || labelColour != old.labelColour;
  }
};

}  // namespace orvane::map
