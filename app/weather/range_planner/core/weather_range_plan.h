#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/forecast_model_summary.h"
#include "weather/forecast/core/hour_rounding.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// What a shooting window is for; a plan's target is never auto.
enum class WeatherRangeTarget { automatic, sun, moon, milkyWay };

// The stored name of a target: "auto", "sun", "moon", "milkyWay"; and back
// (none for another text).
std::string_view rangeTargetName(WeatherRangeTarget target);
std::optional<WeatherRangeTarget> rangeTargetFromName(std::string_view name);

// One comparison model's conclusion on a window.
struct ModelConclusion {
  std::string model;
  double meanTotal = 0;
  double meanLow = 0;
  std::optional<double> precipitationTotal;  // mm; none when no hour has a value
  Verdict verdict = Verdict::good;
  friend bool operator==(const ModelConclusion&, const ModelConclusion&) = default;
};

// A window of hours judged against the forecast.
struct WeatherRangePlan {
  base::DateTime start;
  base::DateTime end;
  // The window's hours in forecast order; shared so that views can tell a
  // rebuilt plan from the same one.
  std::shared_ptr<const std::vector<ForecastHour>> hours;
  WeatherRangeTarget target = WeatherRangeTarget::sun;
  Verdict verdict = Verdict::good;
  Confidence confidence = Confidence::medium;
  double meanCloudCover = 0;
  double maxCloudCover = 0;
  double meanLowCloud = 0;
  double meanMidCloud = 0;
  double meanHighCloud = 0;
  double maxPrecipitationProbability = 0;
  double meanWind = 0;
  double maxGust = 0;
  std::optional<double> minVisibilityKm;  // km
  std::optional<double> meanAerosolOpticalDepth;
  std::optional<double> maxPm25;
  double maxMoonWash = 0;  // largest lit fraction while the Moon is up
  double darkFraction = 0;   // share of hours with the Sun below -18 degrees
  bool dewRisk = false;
  std::vector<ModelConclusion> modelConclusions;
};

// What a non-empty list of window hours is most likely for: the Sun when 35 %
// of them have it above -6 degrees; else the Moon when it is up in 25 % and
// the window is mostly not dark (or the Moon is bright and up in 35 %); else
// the Milky Way.
WeatherRangeTarget resolveAutoTarget(const std::vector<ForecastHour>& hours);

// One row per comparison model with values in the window, clearest first.
std::vector<ModelConclusion> evaluateModelConclusions(const std::vector<ForecastHour>& hours);

// The plan of the hours from the start's hour up to (not including) the hour
// the end reaches; none when no forecast hour falls there. An automatic
// target is inferred from the hours.
std::optional<WeatherRangePlan> evaluateRangePlan(const PointForecast& forecast, const base::DateTime& start,
                                                     const base::DateTime& end, WeatherRangeTarget target);

// The main problem of a plan, from its numbers alone.
enum class RangeSummary { rain, cloudy, milkyBlocked, mixed, good };
RangeSummary rangeSummary(const WeatherRangePlan& plan);
// Its message key ("weather_range_summary_rain", ...).
std::string_view rangeSummaryKey(RangeSummary summary);

}  // namespace orvane::weather
