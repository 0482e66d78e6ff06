#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "base/date_time.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// The model chip of a forecast card, at the start of the row; with a
// forecast and no model pinned, 8 below it the agreement of the cloud models
// over the 8 hours from `from` (the planning time or now, wall clock of the
// place).
QWidget* buildModelChipRow(QWidget* parent, const std::optional<PointForecast>& forecast, const base::DateTime& from,
                           std::function<void()> onModelChanged);

}  // namespace orvane::weather
