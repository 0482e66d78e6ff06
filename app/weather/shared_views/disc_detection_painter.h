#pragma once

#include <QPainter>
#include <QSizeF>

#include "weather/shared_views/core/capture_view_geometry.h"

namespace orvane::weather {

// The oval around a Sun or Moon disc detected in the camera preview.
struct DiscDetectionPainter {
  ViewRect discBox;   // fractions 0..1 of the camera frame
  double aspect = 1;  // frame width / frame height

  void paint(QPainter& painter, const QSizeF& size) const;
  bool shouldRepaint(const DiscDetectionPainter& old) const;
};

}  // namespace orvane::weather
