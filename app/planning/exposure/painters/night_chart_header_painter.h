#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>

class QPainter;

namespace orvane::planning {

// A clock text placed at a fraction 0..1 of a night chart's window.
struct NightChartClockLabel {
  QString text;
  double fraction = 0;
  bool operator==(const NightChartClockLabel&) const = default;
};

// The top band of a night chart: the sky colours of the window at the place
// across the middle half of its height, the planning time as a line over
// its height, and the dusk and dawn clock texts (after dusk, before dawn).
struct NightChartHeaderPainter {
  std::int64_t windowStartMs = 0;  // ms since the epoch
  std::int64_t windowEndMs = 0;
  double latitude = 0;  // degrees
  double longitude = 0;
  std::optional<double> nowFraction;
  std::optional<NightChartClockLabel> dusk;
  std::optional<NightChartClockLabel> dawn;
  QColor textColour;
  double captionSize = 10;  // logical pixels

  void paint(QPainter& painter, const QSizeF& size) const;
  bool operator==(const NightChartHeaderPainter&) const = default;
};

}  // namespace orvane::planning
