#pragma once

#include <QColor>

#include "platform/ui/theme.h"
#include "weather/forecast/core/forecast_model_summary.h"

namespace orvane::weather {

// The theme's colour of a verdict: good, caution and bad status colours, the
// dim text colour without a verdict.
QColor verdictColor(const platform::ui::ThemeColors& colors, ForecastVerdict verdict);

}  // namespace orvane::weather
