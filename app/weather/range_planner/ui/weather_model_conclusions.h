#pragma once

#include <QString>
#include <QWidget>

#include "common/l10n/app_localizations.h"
#include "weather/range_planner/core/weather_range_plan.h"

namespace orvane::weather {

// The second line of a model's conclusion: "Low cloud 12%", then " · " and
// the precipitation total in mm (inches under US units), one decimal below
// 10, when the model has one.
QString conclusionDetailLine(const ModelConclusion& row, const common::AppLocalizations& messages,
                             bool usUnits);

// One box per comparison model, in the plan's order (clearest first): its
// verdict dot, short name, verdict word with the mean cloud, and the detail
// line; a note when no model covers the window.
QWidget* buildWeatherModelConclusions(const WeatherRangePlan& plan, QWidget* parent);

}  // namespace orvane::weather
