#pragma once

#include <QColor>
#include <QSizeF>
#include <optional>

class QPainter;

namespace orvane::planning {

// The bottom layer of a night chart's plot, behind every band: the span of
// astronomical darkness tinted over the whole height, edged by dashed lines
// at dusk and dawn. Fractions 0..1 of the chart's window; a missing dusk
// starts the span at the window's start, a missing dawn ends it at the
// window's end, and with neither there is no span and nothing is drawn.
struct NightChartBackgroundPainter {
  std::optional<double> duskFraction;
  std::optional<double> dawnFraction;
  QColor markColour;  // the chart's text colour; the tint and lines are shades of it

  void paint(QPainter& painter, const QSizeF& size) const;
  bool operator==(const NightChartBackgroundPainter&) const = default;
};

// The opacities of the mark colour in the dark span's tint and in its edges.
inline constexpr double kNightChartDarkTintOpacity = 0.08;
inline constexpr double kNightChartDarkEdgeOpacity = 0.5;

}  // namespace orvane::planning
