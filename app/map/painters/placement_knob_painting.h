#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

class QPainter;

namespace orvane::map {

// The look of a knob label: colour, pixel size and weight.
struct KnobLabelStyle {
  QColor colour;
  double size = 14;
  int weight = 700;
};

// One line of `text` centred on `centre`, shrunk (to no less than half) to
// fit the chord of the 28-px knob a little above and below its middle.
void paintKnobLabel(QPainter& painter, QPointF centre, const QString& text, const KnobLabelStyle& style);

// A knob of the placement controls at `centre`: its soft shadow 1.5 px
// below, the disc in `colour` and a faint white rim.
void paintControlKnob(QPainter& painter, QPointF centre, double radius, const QColor& colour);

}  // namespace orvane::map
