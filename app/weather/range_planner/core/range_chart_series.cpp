/*
 * Prepares what the range planner's hour tables draw and the dates and key its data is fetched
 * under. Series are built on the plan's own hours: each has exactly one entry per plan hour, so
 * the rows of different models line up by index. The window helpers share one rule, that the end
 * is rounded up and its last hour starts one hour earlier.
 */
#include "weather/range_planner/core/range_chart_series.h"

#include <cstdio>

#include "weather/forecast/core/clear_sky_window.h"
#include "weather/range_planner/core/weather_range_plan.h"

namespace orvane::weather {
namespace {

// Four decimals make nearby places share a fetch key: 47.40001 and 47.4 both give "47.4000".
std::string fixed4(double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  return buffer;
}

// Keeps the UTC or local kind of the input, so the date is not shifted by a zone change.
base::DateTime dateOf(const base::DateTime& t) {
  return t.isUtc() ? base::DateTime::utc(t.year(), t.month(), t.day())
                   : base::DateTime::local(t.year(), t.month(), t.day());
}

}  // namespace

std::vector<std::optional<ForecastHour>> alignModelHours(const std::vector<ForecastHour>& modelHours,
                                                         const std::vector<ForecastHour>& planHours) {
  // The map points into modelHours, which outlives it; the matches are copied into the result.
  std::map<std::int64_t, const ForecastHour*> byTime;
  for (const ForecastHour& hour : modelHours) byTime[hour.localTime.microsecondsSinceEpoch()] = &hour;
  std::vector<std::optional<ForecastHour>> aligned;
  aligned.reserve(planHours.size());
  for (const ForecastHour& hour : planHours) {
    const auto found = byTime.find(hour.localTime.microsecondsSinceEpoch());
    aligned.push_back(found == byTime.end() ? std::nullopt : std::optional<ForecastHour>(*found->second));
  }
  return aligned;
}

std::vector<ModelHourSeries> buildModelHourSeries(const std::vector<ForecastHour>& planHours,
                                                    const ModelHourSeriesSources& sources) {
  // In single mode the per-model maps are ignored and the one series carries no model name.
  if (!sources.compare) {
    return {ModelHourSeries{std::nullopt, {planHours.begin(), planHours.end()}, sources.overheadProfile}};
  }
  std::vector<ModelHourSeries> series;
  for (const std::string_view id : kComparisonModelIds) {
    const std::string model(id);
    // A model without a forecast yet has an empty entry at every plan hour,
    // so its rows keep the plan's columns.
    ModelHourSeries one{model, std::vector<std::optional<ForecastHour>>(planHours.size()), {}};
    const auto forecast = sources.modelForecasts.find(model);
    if (forecast != sources.modelForecasts.end()) one.hours = alignModelHours(forecast->second.hours, planHours);
    // Looked up apart from the forecast, so a model may have a humidity set while its hours are
    // still empty.
    const auto overhead = sources.overheadProfiles.find(model);
    if (overhead != sources.overheadProfiles.end()) one.overheadProfile = overhead->second;
    series.push_back(std::move(one));
  }
  return series;
}

std::string rangeDateText(const base::DateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d", static_cast<long long>(t.year()), t.month(), t.day());
  return buffer;
}

RangeHourBounds rangeHourBounds(const base::DateTime& start, const base::DateTime& end) {
  // A window from 21:20 to 03:10 gives 21:00 and 03:00; with an end at exactly 03:00 the last hour
  // is 02:00.
  return {floorToHour(start), ceilToHour(end) - base::Duration::hours(1)};
}

RangeFetchDates rangeFetchDates(const base::DateTime& start, const base::DateTime& end) {
  // An end at 00:00 on the 16th gives the 15th as last date; an end at 00:20 gives the 16th.
  return {dateOf(start), dateOf(ceilToHour(end) - base::Duration::hours(1))};
}

std::string rangeFetchKey(double latitude, double longitude, const RangeFetchDates& dates) {
  return fixed4(latitude) + "," + fixed4(longitude) + "|" + rangeDateText(dates.first) + "|" + rangeDateText(dates.last);
}

}  // namespace orvane::weather
