#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPointF>
#include <QSizeF>
#include <optional>
#include <vector>

#include "map/painters/core/sight_line_segments.h"

class QPainter;

namespace orvane::map {

// The line between the camera pin and the scene pin with its dashed
// continuations (SightLineSegment, the main piece solid, the extensions
// dashed), over a soft shadow; the main piece carries the gradient of the
// sight-line colours when they are given, else every piece is grey.
class CameraSceneLinePainter {
 public:
  struct Fields {
    std::vector<SightLineSegment> segments;
    std::optional<std::vector<QColor>> gradientColours{};
    std::optional<QPointF> gradientStart{};  // the camera pin
    std::optional<QPointF> gradientEnd{};    // the scene pin
    friend bool operator==(const Fields&, const Fields&) = default;
  };
  explicit CameraSceneLinePainter(Fields fields) : f_(std::move(fields)) {}

  const Fields& fields() const { return f_; }
  // The gradient of the solid piece; none with fewer than two colours or
  // without two distinct ends.
  std::optional<QLinearGradient> gradient() const;
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const CameraSceneLinePainter& previous) const { return !(f_ == previous.f_); }

 private:
  Fields f_;
};

}  // namespace orvane::map
