#pragma once

#include <QColor>
#include <QSizeF>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

namespace orvane::weather {

// The ap of a day's eight three-hour slots as bars coloured by their Kp
// equivalent (apToKp), on a scale whose top is 1.1 × the larger of 48 and the
// largest value, with a grid line at ap 48 (Kp 5) and the values written
// under their bars in a strip 1.5 × the label size.
struct ApBarChartPainter {
  std::vector<std::optional<int>> values{};
  double labelSize = 12;
  QColor labelColour{};

  // Paints on a canvas of `size` at the painter's origin; grid lines in the
  // theme above `context`.
  void paint(QPainter& painter, QSizeF size, const QWidget* context) const;
  bool shouldRepaint(const ApBarChartPainter& old) const;
};

}  // namespace orvane::weather
