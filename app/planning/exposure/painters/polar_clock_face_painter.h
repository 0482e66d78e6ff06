#pragma once

#include <QPointF>
#include <QSizeF>

#include "common/settings/theme_palette.h"

class QPainter;

namespace orvane::planning {

// The clock face of the polar-scope page: the reticle circle with its cross,
// the hour labels 12, 3, 6 and 9 and a hand ending in a dot where the pole
// star has to be placed. The face is centred in its box with a radius of
// 0.42 × the smaller side; the labels stand outside the circle and are not
// clipped to the box.
struct PolarClockFacePainter {
  double clock = 0;          // the pole star's clock position, hours 0..12, 12 at the top
  bool mirrored = false;     // the page's mirror setting
  int rotationDegrees = 0;   // the reticle's rotation, added at 30 degrees per hour
  double textSize = 14;      // the page's base text size (logical pixels)

  // The reticle radius in a box of `size`.
  static double radius(QSizeF size);
  // The point at clock hour `hours` (0 up, clockwise) and `distance` from the
  // centre of a box of `size`.
  static QPointF clockPoint(QSizeF size, double hours, double distance);
  // The end of the hand (where the dot is drawn) in a box of `size`.
  QPointF handEnd(QSizeF size) const;

  // Paints in a box of `size` (origin top left) in the colours of `palette`.
  void paint(QPainter& painter, QSizeF size, const common::ThemePalette& palette) const;
  // Whether the face differs from `old`'s.
  bool shouldRepaint(const PolarClockFacePainter& old) const;
};

}  // namespace orvane::planning
