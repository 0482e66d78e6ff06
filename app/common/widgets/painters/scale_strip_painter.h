#pragma once

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <optional>

class QPainter;

namespace orvane::common::inline widgets {

// The thin scale of an adjustable control: 13 ticks across, with a marker at
// the position of its value within the control's range.
struct ScaleStripPainter {
  std::optional<double> fraction;  // 0..1 of the width; none hides the marker
  QColor trackColor;
  QColor markerColor;

  // The ticks at x = j·w/12: those with j a multiple of 3 run the full
  // height, the others from 0.45·h down.
  static std::array<QLineF, 13> ticks(QSizeF size);
  // The marker, 3 wide and h + 2 high, centred on (w·fraction, h/2); none
  // without a fraction.
  static std::optional<QRectF> marker(QSizeF size, std::optional<double> fraction);

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const ScaleStripPainter& old) const {
    return fraction != old.fraction || trackColor != old.trackColor || markerColor != old.markerColor;
  }
};

}  // namespace orvane::common::widgets
