#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <optional>
#include <vector>

class QPainter;

namespace orvane::map {

// The camera pin's field-of-view fan: its opening is the lens's angle of
// view, its length grows with the focal length; for a camera pin off the
// map view, the outline of its ground points instead. Angles are radians on
// the screen, 0 up, clockwise.
class CameraFieldOfViewPainter {
 public:
  struct Fields {
    QPointF centre;
    double heading = 0;    // the camera direction relative to the map's up
    double halfAngle = 0;  // half the angle of view
    double length = 0;     // logical pixels
    std::optional<std::vector<QPointF>> outline{};
    QColor fillColour{};   // the palette's accent
    QColor edgeColour = QColor::fromRgb(0x65F14A);
    friend bool operator==(const Fields&, const Fields&) = default;
  };
  explicit CameraFieldOfViewPainter(Fields fields) : f_(std::move(fields)) {}

  const Fields& fields() const { return f_; }
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const CameraFieldOfViewPainter& previous) const { return !(f_ == previous.f_); }

 private:
  Fields f_;
};

}  // namespace orvane::map
