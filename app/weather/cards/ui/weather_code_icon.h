#pragma once

#include <QSizeF>
#include <optional>

#include "weather/forecast/core/point_forecast.h"

class QPainter;

namespace orvane::weather {

// The picture of a WMO weather code: the sky (the sun by day; by night the
// Moon when it is up, else a star field) when the code shows it, then the
// code's cloud picture, then its precipitation or fog picture, each scaled to
// fit the box. The box is `size` wide and size × 30 / 34 high; a code
// without a picture leaves it empty, so rows of icons stay aligned.
struct WeatherCodeIcon {
  std::optional<int> code;
  double size = 34;  // px
  bool isDay = false;
  bool moonUp = false;

  // The box: size × size·30/34 px.
  QSizeF boxSize() const { return {size, size * 30 / 34}; }
  // Paints the layers into the box at the painter's origin.
  void paint(QPainter& painter) const;

  friend bool operator==(const WeatherCodeIcon&, const WeatherCodeIcon&) = default;
};

// The icon of an hour's weather code: day while the Sun is above 0°, the Moon
// layer while the Moon is above 0° (a body on the horizon, or an altitude that
// is not a number, is not up).
WeatherCodeIcon weatherCodeIconForHour(const ForecastHour& hour, double size);

}  // namespace orvane::weather
