#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/state/core/port_registry.h"
#include "weather/cards/core/weather_metric_scores.h"
#include "weather/forecast/core/point_forecast.h"

class QWidget;

namespace orvane::weather {

// The chart of one model's run, which the firefall and cloud planner draws.
struct ForecastModelChartPort {
  // The chart of the model's values from `runStart` to `runEnd`.
  std::function<QWidget*(const std::string& modelId, const base::DateTime& runStart, const base::DateTime& runEnd)>
      buildModelRunChart{};
};
// Optional: while it is empty the model rows keep the chart's place empty.
inline common::Port<ForecastModelChartPort> forecastModelChartPort{"weather/forecast/ForecastModelChartPort",
                                                                   common::PortNeed::optional};

// The photography rows' values of one forecast hour: risks in percent,
// scores 0..100 and the likeliest low fog; none where no estimate exists.
struct PhotographyRowValues {
  std::optional<double> lensFrost{};
  std::optional<double> cameraHeat{};
  std::optional<double> batteryFreeze{};
  std::optional<double> tripodTip{};
  std::optional<double> droneStall{};
  std::optional<double> contrail{};
  std::optional<FogChance> lowFog{};
  std::optional<double> telephotoClarity{};
  std::optional<double> colourVibrancy{};
  std::optional<double> cloudInstability{};
};
struct PhotographyRowValuesPort {
  std::function<PhotographyRowValues(const ForecastHour& hour)> valuesOf{};
};
// Optional: while it is empty the photography rows show the missing-value cell.
inline common::Port<PhotographyRowValuesPort> photographyRowValuesPort{"weather/forecast/PhotographyRowValuesPort",
                                                                       common::PortNeed::optional};

}  // namespace orvane::weather
