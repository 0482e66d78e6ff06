#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "weather/space_weather/core/timed_series.h"

class QPainter;
class QWidget;

namespace orvane::weather {

// The inputs of one paint of a space-weather line chart: a value grid, time
// ticks, an optional day/night band, the series line broken at data gaps, an
// optional dashed companion, a faint line at now and the cursor with its
// value label. Series are shared so that the repaint test compares them by
// identity.
struct TimeSeriesChartPainter {
  using Series = std::shared_ptr<const std::vector<TimedValue>>;

  double fontSize = 14;  // the body size after text scaling
  Series samples{};      // shown samples, already divided
  base::DateTime start{}, end{}, now{};  // UTC
  std::optional<base::DateTime> planningTime{};
  int decimals = 0;
  QColor seriesColour{};
  QColor gridColour{};    // the palette's border
  QColor labelColour{};   // the palette's dim text
  QColor cursorColour{};  // the palette's text
  bool includeZero = false;
  // A local time as its tick label.
  std::function<QString(const base::DateTime&)> timeLabel{};
  Series dashedSeries{};
  QColor dashedColour{};
  Series readoutSeries{};
  int readoutDecimals = 0;
  QString readoutUnit{};
  bool showPair = false;
  // The place of the day/night band; none leaves the band out.
  std::optional<double> latitude{};
  std::optional<double> longitude{};

  // Whether a plot painted from `previous` must repaint for these inputs.
  bool needsRepaint(const TimeSeriesChartPainter& previous) const;
};

// Paints the plot on a canvas of `size` at the painter's origin when it holds
// at least 2 samples; `context` gives the fonts.
void paintTimeSeriesChart(const TimeSeriesChartPainter& chart, QPainter& painter, QSizeF size,
                          const QWidget* context);

}  // namespace orvane::weather
