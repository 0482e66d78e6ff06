#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvane::planning {

// What the person of the framing simulation is drawn from: the viewing angle
// (degrees, from the Sun's azimuth), the colour of the light condition, whether
// the photographer orbits (which adds the orbit trails) and the animation
// progress 0..1.
struct FramingFigureInputs {
  double viewAngleDegrees = 0;
  QColor lightColor;
  bool orbit = false;
  double progress = 0;
};

// Draws the half-length person above its shadow: front-lit with a lit face,
// side-lit in profile with a shaded half face and an ear, or back-lit as a
// dark silhouette with a bright rim.
void paintFramingFigure(QPainter& painter, QSizeF size, const FramingFigureInputs& inputs);

}  // namespace orvane::planning
