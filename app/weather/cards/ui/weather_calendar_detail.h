#pragma once

#include <QWidget>
#include <memory>

#include "weather/cards/weather_calendar_detail_state.h"
#include "weather/cards/weather_metric_row.h"

class QProgressBar;
class QVBoxLayout;

namespace orvane::weather {

class WeatherChartLegend;
class WeatherMetricGrid;

// The end of the sky calendar's weather card: the hourly weather of one day
// at the place, fetched when first shown and again when the configuration's
// local dates or coordinates change. While the fetch runs it shows a thin
// progress bar in the accent colour; then the hourly chart (120 px), 7 px
// below it the chart's legend and 12 px below that the metric grid. No hours,
// no answer or a failed fetch show nothing (an empty box).
class WeatherCalendarDetail : public QWidget {
 public:
  explicit WeatherCalendarDetail(WeatherCalendarDetailConfig config,
                                 std::shared_ptr<WeatherCalendarDetailState> state = nullptr,
                                 QWidget* parent = nullptr);
  ~WeatherCalendarDetail() override;

  // A new configuration; a fetch starts when it differs (shown views only).
  void setConfig(const WeatherCalendarDetailConfig& config);

  const WeatherCalendarDetailState& state() const { return *state_; }
  QProgressBar* progressBar() const { return progress_; }
  // The views of a day with hours, none otherwise.
  QWidget* chart() const { return chart_; }
  WeatherChartLegend* legend() const { return legend_; }
  WeatherMetricGrid* grid() const { return grid_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();

  WeatherCalendarDetailConfig config_;
  std::shared_ptr<WeatherCalendarDetailState> state_;
  bool shown_ = false;
  QVBoxLayout* column_;
  QProgressBar* progress_ = nullptr;
  QWidget* chart_ = nullptr;
  WeatherChartLegend* legend_ = nullptr;
  WeatherMetricGrid* grid_ = nullptr;
};

// The detail's grid texts for the view's locale and the display settings.
WeatherMetricFormat weatherMetricFormatOf(const QWidget* view);

}  // namespace orvane::weather
