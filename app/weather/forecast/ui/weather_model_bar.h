#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "base/date_time.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// The model bar under a weather header: the model chip, whose picker runs
// `onModelChanged` after a change; with a forecast and no model pinned by the
// user, 8 below it the agreement of the cloud models over the 8 hours from
// `from` (the planning time, or now without one, as the place's wall clock,
// which only the caller knows).
QWidget* buildWeatherModelBar(QWidget* parent, const std::optional<PointForecast>& forecast,
                              const base::DateTime& from, std::function<void()> onModelChanged);

}  // namespace orvane::weather
