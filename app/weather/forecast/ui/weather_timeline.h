#pragma once

#include <QDateTime>
#include <QWidget>
#include <optional>

#include "weather/forecast/weather_panel_state.h"

namespace orvane::weather {

// The weather timeline of a tool panel: the weather panel without its own
// frame, every row shown hourly, opening on `category` and the range from
// `start` to `end` (instants, shown at their wall clocks in the display
// zone, like the rows); it reads its messages where it stands.
QWidget* buildWeatherTimeline(WeatherForecastCategory category, const std::optional<QDateTime>& start,
                              const std::optional<QDateTime>& end, QWidget* parent);

}  // namespace orvane::weather
