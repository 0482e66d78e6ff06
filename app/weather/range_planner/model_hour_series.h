#pragma once

#include <optional>
#include <string>
#include <vector>

#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// What the lower hour table of the range planner shows: cloud cover by
// layer, or the humid air straight above the place.
enum class RangeCloudView { cover, overhead };

// One forecast series of a range plan: the plan's own forecast (no model) or
// a comparison model, with one entry per plan hour (none where the model has
// no such hour).
struct ModelHourSeries {
  std::optional<std::string> model{};
  std::vector<std::optional<ForecastHour>> hours{};
};

}  // namespace orvane::weather
