#pragma once

#include <QColor>
#include <QSizeF>
#include <optional>

class QPainter;

namespace orvane::common::inline widgets {

// A legend swatch: one horizontal dash across the middle half of its box.
struct LegendDashPainter {
  QColor colour;
  std::optional<double> strokeWidth{};  // none: 0.12 × the box's width

  // A round-capped line from (0.25 w, h / 2) to (0.75 w, h / 2) of a box of
  // `size` at the painter's origin.
  void paint(QPainter& painter, const QSizeF& size) const;
};

}  // namespace orvane::common::widgets
