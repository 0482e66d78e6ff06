#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "base/duration.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "weather/space_weather/ui/time_series_chart_painter.h"

namespace orvane::weather {

// The configuration of a space-weather line chart.
struct TimeSeriesChartConfig {
  QString title{};
  std::vector<TimedValue> samples{};  // sorted by time
  QColor colour{};
  platform::ValueNotifier<base::Duration>* window = nullptr;
  int decimals = 0;
  QString unit{};
  double divisor = 1;
  bool includeZero = false;
  std::optional<std::vector<TimedValue>> dashedSeries{};
  std::optional<QColor> dashedColour{};
  std::optional<std::vector<TimedValue>> readoutSeries{};
  std::optional<int> readoutDecimals{};
  std::optional<QString> readoutUnit{};
  bool showPair = false;
  std::optional<QString> pairLabel{};
  std::optional<QString> readoutLabel{};
  std::optional<int> headerReadoutDecimals{};
  std::optional<QString> headerReadoutUnit{};
  std::optional<QColor> headerReadoutColour{};
  QWidget* headerLeading = nullptr;  // taken over by the chart
};

// The header value of a chart: "Bz: -3.2 nT  Bt: 5.0 nT" with the pair, else
// the last value with its unit, as rich text; empty below 2 samples.
QString timeSeriesHeaderValue(const TimeSeriesChartConfig& config, double baseFontSize);

// One series over the chosen window: the header, a 4-pixel gap and the plot,
// which follows the window and the planning clock; a tap or drag on the plot
// sets the planning time. Takes no space with fewer than 2 samples.
class TimeSeriesChart : public QWidget {
 public:
  explicit TimeSeriesChart(TimeSeriesChartConfig config, QWidget* parent = nullptr);

  // The inputs of the current plot.
  const TimeSeriesChartPainter& painterInputs() const { return painter_; }

 private:
  class Plot;

  void rebuildPlot();

  TimeSeriesChartConfig config_;
  TimeSeriesChartPainter::Series divided_;
  TimeSeriesChartPainter::Series dividedDashed_;
  TimeSeriesChartPainter::Series dividedReadout_;
  TimeSeriesChartPainter painter_;
  Plot* plot_ = nullptr;
  platform::ListenerHandle windowListener_;
  platform::ListenerHandle clockListener_;
};

}  // namespace orvane::weather
