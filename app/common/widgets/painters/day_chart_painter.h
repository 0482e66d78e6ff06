#pragma once

#include <QSizeF>

class QPainter;
class QWidget;

namespace orvane::common::inline context {
class SunEventTimeline;
}

namespace orvane::common::inline widgets {

// The planning day as a chart: the Sun's and the Moon's altitude through the
// day as dotted curves, a band of the sky's colour from midnight to midnight
// with dots at the twilight, golden-hour and rise and set events, and leader
// lines from the listed events (the timeline's rise and set events) down to
// equal label slots across the width, where the event row under the chart
// names them. Drawn 50 px down; nothing before the timeline is computed.
struct DayChartPainter {
  static constexpr double kHeight = 210;

  const SunEventTimeline& timeline;

  // Paints on a canvas of `size` in the colours of the theme above `context`.
  void paint(QPainter& painter, QSizeF size, const QWidget* context) const;
};

}  // namespace orvane::common::widgets
