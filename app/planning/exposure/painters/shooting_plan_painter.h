#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "planning/exposure/painters/camera_move.h"

class QPainter;

namespace orvane::planning {

// The top view of a photo guide, north up: the person at the centre of a
// compass disc, the Sun (or the night marker) on the rim at its azimuth with
// a wedge of light towards the person, the photographer's path for the camera
// move and the photographer's camera at its animated position.
struct ShootingPlanPainter {
  double sunAzimuth = 0;    // degrees from north
  double sunAltitude = 0;   // degrees
  double endBearing = 0;    // photographer's bearing around the person at the end of the move, degrees
  double startBearing = 0;  // ... and at its start
  CameraMove cameraMove = CameraMove::position;
  double progress = 0;  // the animation value, 0..1
  QColor surfaceColor, ringColor, inkColor, dimColor, accentColor;

  // Where the photographer's camera stands and whether it is highlighted.
  struct Photographer {
    QPointF position;
    bool highlighted = false;
  };

  // The disc radius in a box of `size`: 0.41 × the smaller side.
  static double radius(QSizeF size);
  // The point at `bearing` (degrees from north) and `distance` from the centre.
  static QPointF bearingPoint(QSizeF size, double bearing, double distance);
  // The Sun colour for an altitude: gold from 8 degrees, orange from 0, else blue.
  static QColor sunColour(double altitude);
  // The signed shortest turn from `from` to `to`, degrees in −180..180 (excluding 180).
  static double turnDegrees(double from, double to);
  // How many dashes a dashed arc of `sweep` radians has: ⌈|sweep| / 0.11⌉ within 1..120.
  static int dashCount(double sweep);

  // Where the Sun marker stands.
  QPointF sunPoint(QSizeF size) const;
  Photographer photographer(QSizeF size) const;

  // Paints in a box of `size` (origin top left).
  void paint(QPainter& painter, QSizeF size) const;
  // Whether the picture differs from `old`'s (the colours are the page's theme and do not count).
  bool shouldRepaint(const ShootingPlanPainter& old) const;
};

}  // namespace orvane::planning
