#pragma once

#include <QSizeF>
#include <optional>

#include "weather/forecast/core/point_forecast.h"
#include "weather/forecast/weather_table_cells.h"

class QPainter;

namespace orvane::weather {

// A weather icon: the WMO code's cloud and precipitation layers, with the Sun
// by day, the Moon at night while it is up, else stars; "--" without a code.
struct WeatherCodeIcon {
  std::optional<int> weatherCode;
  double size = 36;
  bool isDay = false;
  bool moonUp = false;

  // Paints into a size × size square at the painter's origin.
  void paint(QPainter& painter) const;
};

// The icon of an hour: day when the Sun is above 0°, the Moon up above 0°.
WeatherCodeIcon weatherCodeIconFor(const ForecastHour& hour, double size);

// Draws one cell of the hourly weather table's graphic mode: the row's kind
// picks the drawing, the hour supplies the values and the row's prepared cell
// its label, score and colour. Emphasised cells belong to the highlighted
// column. Theme colours come from the current palette.
struct WeatherCellPainter {
  ForecastHour hour{};
  WeatherCellKind kind = WeatherCellKind::badge;
  WeatherMetricCell cell{};
  bool emphasised = false;

  // Paints into a canvas of `size` logical pixels at the painter's origin.
  void paint(QPainter& painter, const QSizeF& size) const;
};

}  // namespace orvane::weather
