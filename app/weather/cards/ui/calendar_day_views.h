#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "common/settings/display_setting_types.h"
#include "weather/cards/calendar/calendar_day_extra.h"

namespace orvane::weather {

// The small views of the sky calendar's days that the day badges and the day
// detail share.

// The icon of a WMO weather code: a Material icon `iconSize` large, centred
// in the view, in the code's colour (night icons for clear and partly cloudy
// skies when `day` is false).
class WeatherIconView : public QWidget {
 public:
  WeatherIconView(int weatherCode, double iconSize, bool day = true, QWidget* parent = nullptr);

  int weatherCode() const { return code_; }
  // The Material icon name drawn for the code.
  const char* iconName() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int code_;
  double iconSize_;
  bool day_;
};

// The mark under forecast values: 4 high and `width` wide, holding a dashed
// rule (ForecastUnderlinePainter) 3 high in the theme's dim text colour for
// forecast data and nothing for observed data.
QWidget* forecastMark(bool forecast, int width, QWidget* parent = nullptr);

// The day's Kp samples as bars (KpBarChartPainter without grid or labels):
// eight slots, or one for a single sample, each as high as its value (0..9)
// is of the view's height, in its Kp colour; forecast bars are translucent
// with an outline.
class KpBarChart : public QWidget {
 public:
  KpBarChart(std::vector<std::optional<double>> samples, bool forecast, QSize size, QWidget* parent = nullptr);

  QSize sizeHint() const override { return size_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::optional<double>> samples_;
  bool forecast_;
  QSize size_;
};

// The Moon picture of the day, `size` wide, turned to its bright limb and
// shaded by its phase.
QWidget* moonPhasePicture(const CalendarMoonPhase& phase, double size, QWidget* parent = nullptr);

// The day detail's label-and-value line.
QWidget* dayDetailLine(const QString& label, const QString& value, QWidget* parent = nullptr);

// The day detail's text for a day without data of a layer: centred, dim, with
// 24 padding on every side.
QWidget* dayDetailNoData(const QString& text, QWidget* parent = nullptr);

// A precipitation amount (mm) in the unit system: "2.5 mm", or inches with
// two decimals ("0.10 in") for US units; no decimals from 10.
QString dayPrecipitationText(double millimetres, common::UnitSystem unitSystem);

}  // namespace orvane::weather
