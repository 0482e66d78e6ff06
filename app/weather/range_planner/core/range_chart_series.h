#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/cloud_profile_request.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// What the lower hour table of the range planner shows: cloud cover by
// layer, or the humid air straight above the place.
enum class RangeCloudView { cover, overhead };

// One forecast series of a range plan: the plan's own forecast (no model) or
// a comparison model, with one entry per plan hour (none where the model has
// no such hour), and the overhead humidity set drawn for it. The set is
// shared so that the hour card can tell a new set from the one it drew.
struct ModelHourSeries {
  std::optional<std::string> model{};
  std::vector<std::optional<ForecastHour>> hours{};
  std::shared_ptr<const PressureProfileSet> overheadProfile{};
};

// For each plan hour, in order, the model's hour of the same wall-clock time
// (a later model hour of an equal time wins) or none.
std::vector<std::optional<ForecastHour>> alignModelHours(const std::vector<ForecastHour>& modelHours,
                                                         const std::vector<ForecastHour>& planHours);

// What the series of a plan are built from.
struct ModelHourSeriesSources {
  bool compare = false;
  std::shared_ptr<const PressureProfileSet> overheadProfile{};  // single mode
  std::map<std::string, PointForecast> modelForecasts{};
  std::map<std::string, std::shared_ptr<const PressureProfileSet>> overheadProfiles{};
};

// One series of the plan's own hours in single mode; in compare mode one per
// comparison model in the fixed order, its hours aligned to the plan's (every
// entry empty while the model has no forecast).
std::vector<ModelHourSeries> buildModelHourSeries(const std::vector<ForecastHour>& planHours,
                                                    const ModelHourSeriesSources& sources);

// The window's first and last whole hour: the start truncated to the hour,
// and the hour before the end rounded up to a whole hour.
struct RangeHourBounds {
  base::DateTime first;
  base::DateTime last;
};
RangeHourBounds rangeHourBounds(const base::DateTime& start, const base::DateTime& end);

// The calendar dates a window's data is fetched for: the start's date, and
// the date of the window's last hour (an end at midnight belongs to the day
// before).
struct RangeFetchDates {
  base::DateTime first;
  base::DateTime last;
};
RangeFetchDates rangeFetchDates(const base::DateTime& start, const base::DateTime& end);

// A date as "2026-06-15".
std::string rangeDateText(const base::DateTime& date);

// "47.4000,8.5000|2026-06-15|2026-06-16": the place and the dates of a fetch.
std::string rangeFetchKey(double latitude, double longitude, const RangeFetchDates& dates);

}  // namespace orvane::weather
