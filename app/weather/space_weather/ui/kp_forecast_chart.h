#pragma once

#include <QWidget>
#include <functional>

#include "weather/space_weather/core/kp_forecast.h"
#include "weather/space_weather/ui/kp_forecast_chart_painter.h"

namespace orvane::weather {

// The Kp bar chart of the geomagnetic forecast and 27-day outlook cards: the
// full width and 150 px high, painted by KpForecastChartPainter. `configure`
// gives the painter's inputs; reconfigure() asks it again (the cards call it
// when the planning clock or the history days change) and repaints when they
// differ. A tap picks the bar under it (the first left of the plot, the last
// right of it) and hands its point to `onTap`.
class KpForecastChart : public QWidget {
 public:
  KpForecastChart(std::function<KpForecastChartPainter()> configure, std::function<void(const KpPoint&)> onTap,
             QWidget* parent = nullptr);

  void reconfigure();
  const KpForecastChartPainter& chartPainter() const { return painter_; }
  QSize sizeHint() const override { return QSize(320, 150); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<KpForecastChartPainter()> configure_;
  std::function<void(const KpPoint&)> onTap_;
  KpForecastChartPainter painter_;
};

// What a tap on a Kp bar does while the planning context is set up: the
// planning time becomes the point's time in local time, with the selection
// tick.
void selectKpPointTime(const KpPoint& point);

}  // namespace orvane::weather
