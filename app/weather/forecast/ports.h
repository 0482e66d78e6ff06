#pragma once

#include <functional>
#include <string>

#include "base/date_time.h"
#include "common/state/core/port_registry.h"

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

}  // namespace orvane::weather
