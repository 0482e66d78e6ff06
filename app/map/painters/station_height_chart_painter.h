#pragma once

#include <QColor>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"

class QPainter;

namespace orvane::map {

// One sample of a station's height over time.
struct HeightChartSample {
  base::DateTime time;  // UTC
  double heightKm = 0;
};

// The station height chart: the height line of the samples inside the
// window (both ends included) on a padded height axis, time ticks, the "now"
// line, the selected sample and the axis title.
struct StationHeightChartPainter {
  double baseFontSize = 14;
  std::shared_ptr<const std::vector<HeightChartSample>> samples;
  base::DateTime windowStart, windowEnd;
  // The selected sample: index into `samples`, compared by identity with it.
  std::optional<std::size_t> selected;
  base::DateTime now;
  QColor grid, line, labels, accent, background;
  QColor nowLine;  // the present moment's line (the palette's statusGood)
  std::string axisTitle;
  std::function<std::string(const base::DateTime&)> tickLabel;

  void paint(QPainter& painter, QSizeF size) const;
  // Whether any input but the tick formatter differs from `old`'s.
  bool shouldRepaint(const StationHeightChartPainter& old) const;
};

}  // namespace orvane::map
