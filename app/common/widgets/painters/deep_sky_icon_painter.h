#pragma once

#include <QBrush>
#include <QColor>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace orvane::common::inline widgets {

// A ringed body: a disc of radius 0.24 s and a ring outline 0.34 s wide and
// 0.92 s tall, stroked at 0.06 s with round caps, both turned by −0.52 rad
// about the centre, in `color`.
void paintRingedPlanetIcon(QPainter& painter, QPointF centre, const QColor& color, double size);

// A galaxy: an ellipse outline 0.5 s wide and 0.86 s tall turned by −0.6 rad
// and stroked at 0.06 s, a sparkle of span 0.3 s at the centre and two star
// dots (radius 0.04 s up and to the right, 0.032 s down and to the left).
void paintGalaxyIcon(QPainter& painter, QPointF centre, const QColor& color, double size);

// A filled eight-corner star: outer corners `span` / 2 straight up, right,
// down and left of the centre, inner corners at ±0.14 span on the diagonals.
void paintSparkle(QPainter& painter, QPointF centre, const QBrush& fill, double span);

// A deep-sky object without a picture, centred in its box and as large as its
// smaller side: the galaxy when `isGalaxy`, else the ringed body.
struct DeepSkyIconPainter {
  QColor color;
  bool isGalaxy = false;

  void paint(QPainter& painter, const QSizeF& size) const;
  // Repaints when the colour or the flag differs.
  bool shouldRepaint(const DeepSkyIconPainter& previous) const {
    return color != previous.color || isGalaxy != previous.isGalaxy;
  }
};

}  // namespace orvane::common::widgets
