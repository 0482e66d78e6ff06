#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace orvane::map {

// The camera pin's short direction wedge: 44° wide and 24 px long toward the
// camera direction, filled with a fading gradient, with white fading edges.
class CameraDirectionArrowPainter {
 public:
  // `direction`: the unit screen vector of the camera direction on the map.
  CameraDirectionArrowPainter(QPointF centre, QPointF direction, QColor colour = QColor::fromRgb(0x65F14A))
      : centre_(centre), direction_(direction), colour_(colour) {}

  QPointF centre() const { return centre_; }
  QPointF direction() const { return direction_; }
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const CameraDirectionArrowPainter& previous) const;

 private:
  QPointF centre_;
  QPointF direction_;
  QColor colour_;
};

}  // namespace orvane::map
