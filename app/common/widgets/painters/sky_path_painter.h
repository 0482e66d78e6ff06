#pragma once

#include <QSizeF>

class QPainter;
class QWidget;

namespace orvane::common::inline context {
class SkyBodyPositions;
class SunEventTimeline;
}

namespace orvane::common::inline widgets {

// The layer over the day chart that follows the planning time: a marker on
// the band at the time of day with the clock time above it, and the Sun and
// the Moon where they stand on their altitude curves. Nothing before the
// timeline is computed.
struct SkyPathPainter {
  static constexpr double kHeight = 180;

  const SkyBodyPositions& positions;
  const SunEventTimeline& timeline;

  // Paints on a canvas of `size` in the colours of the theme above `context`.
  void paint(QPainter& painter, QSizeF size, const QWidget* context) const;
};

}  // namespace orvane::common::widgets
