#pragma once

#include <QSizeF>
#include <optional>

#include "weather/cards/ui/weather_code_icon.h"
#include "weather/forecast/core/point_forecast.h"
#include "weather/forecast/weather_table_cells.h"

class QPainter;

namespace orvane::weather {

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
