#pragma once

#include <QSizeF>

class QPainter;
class QWidget;

namespace orvane::common::inline context {
class SkyBodyPositions;
class SunEventTimeline;
}

namespace orvane::common::inline widgets {

// The two layers of the Milky Way card's night chart (see
// MilkyWayChartLayout): the planning date's morning night on the left and its
// evening on the right with the daytime squeezed between them. Both draw 36
// px down and nothing before the timeline is computed.

// The chart: the Moon's altitude, the core's altitude while the sky is dark,
// the Milky Way's shape at its notable events, the sky-colour bands, and the
// planning time's marker with the Milky Way at it.
struct MilkyWayChartPainter {
  const SunEventTimeline& timeline;
  const SkyBodyPositions& positions;

  // Paints on a canvas of `size` in the colours of the theme above `context`.
  void paint(QPainter& painter, QSizeF size, const QWidget* context) const;
};

// The event markers under the chart: a dot on the band at each morning and
// evening Milky-Way event and a line stepping down from it to where its chip
// goes, the longest at the night's outer ends.
struct MilkyWayLabelPainter {
  const SunEventTimeline& timeline;

  // Paints on a canvas of `size` in the colours of the theme above `context`.
  void paint(QPainter& painter, QSizeF size, const QWidget* context) const;
};

}  // namespace orvane::common::widgets
