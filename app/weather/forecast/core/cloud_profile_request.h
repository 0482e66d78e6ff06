#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/forecast_request_urls.h"
#include "weather/forecast/core/horizon_crossings.h"

namespace orvane::weather {

// The cloud profiles of one request: per point (request order) and per hour
// of `times`, the levels with both a height and a cover, by height; none
// where no level had both.
struct PressureProfileSet {
  std::vector<base::DateTime> times{};  // the answer's wall-clock hours, in answer order
  std::vector<std::vector<std::optional<CloudProfile>>> columns{};
  double elevation = 0;  // metres: the ground of the first point (the observer)
};

// The days and the variable a profile request asks for.
struct CloudProfileWindow {
  // The first and last calendar day (dates of the place); without a start
  // the next two forecast days, without an end the start day alone.
  std::optional<base::DateTime> startDate{};
  std::optional<base::DateTime> endDate{};
  // Relative humidity instead of cloud cover (the columns' `cover` then
  // holds the humidity, in %).
  bool humidity = false;
};

// The variable a profile request reads per level: "relative_humidity" or
// "cloud_cover".
std::string profileVariable(bool humidity);

// The pressure-level request of the points (degrees) for `model` (none: the
// service's best match): the window's variable and the geopotential height
// at the model's profile levels.
std::string cloudProfileUrl(const ForecastRequestContext& context,
                            const std::vector<std::pair<double, double>>& points,
                            const std::optional<std::string>& model, const CloudProfileWindow& window = {});

// Reads a profile answer of `variable`: an array of one object per point, or
// one object. Throws ForecastAnswerError: missingTimes when there is no
// location, type or format for a time list or time text it cannot read.
PressureProfileSet parseCloudProfileAnswer(const nlohmann::json& answer, const std::vector<int>& levels,
                                           const std::string& variable = "cloud_cover");

// The profile hour for an event at `time`: the nearest of the answer's
// hours, the earlier on ties; none without hours or after the latest one.
std::optional<std::size_t> nearestProfileHour(const PressureProfileSet& set, const base::DateTime& time);

// The profiles at one hour along one event's points (its index list).
std::vector<std::optional<CloudProfile>> profileColumnsAlong(const PressureProfileSet& set, std::size_t hour,
                                                             const std::vector<int>& pointIndexes);

}  // namespace orvane::weather
