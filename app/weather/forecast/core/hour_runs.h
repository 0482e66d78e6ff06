#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// Consecutive forecast hours (in list order) that pass one test; never empty.
using HourRun = std::vector<ForecastHour>;

// A stretch of sky time: a run of hours stands for an hour centred on each.
struct ClearWindowSpan {
  base::DateTime start{};
  base::DateTime end{};
  friend bool operator==(const ClearWindowSpan&, const ClearWindowSpan&) = default;
};

// Hour tests; each is false for a value that is absent or not a number.
bool sunBelowHorizon(const ForecastHour& hour);       // < 0°
bool sunBelowCivil(const ForecastHour& hour);         // < −6°
bool sunBelowNautical(const ForecastHour& hour);      // < −12°
bool sunBelowAstronomical(const ForecastHour& hour);  // < −18°
bool cloudAtMost30(const ForecastHour& hour);
bool cloudAtMost65(const ForecastHour& hour);
bool modelCloudAtMost30(const ForecastHour& hour, std::string_view modelId);
bool modelCloudAtMost65(const ForecastHour& hour, std::string_view modelId);
bool isMoonUp(const ForecastHour& hour);  // altitude > 0
bool isWithinWindow(const ForecastHour& hour, const base::DateTime& from, const base::DateTime& to);

// The hour's total cloud cover, percent.
double totalCloudOf(const ForecastHour& hour);
// The spread between the comparison models' totals; none when unknown.
std::optional<double> cloudSpreadOf(const ForecastHour& hour);
// A comparison model's total cloud cover at the hour (forecastHourNumber), as
// the window builder's hour value.
inline std::optional<double> modelCloudOf(const ForecastHour& hour, std::string_view modelId) {
  return forecastHourNumber(hour, modelId);
}

// Every maximal stretch of consecutive hours that pass the test. Gaps in
// time between neighbouring hours do not split a stretch.
std::vector<HourRun> splitIntoRuns(const std::vector<ForecastHour>& hours,
                                   const std::function<bool(const ForecastHour&)>& test);
// Of the runs whose last hour is not before the reference time, the one whose
// first hour is earliest (the first found on equal first hours); none when
// every run has ended.
const HourRun* pickNightRun(const std::vector<HourRun>& runs, const base::DateTime& referenceTime);
// 30 minutes before the first hour to 30 minutes after the last.
ClearWindowSpan windowSpanOfRun(const HourRun& run);
// A span's length in whole minutes, toward zero.
std::int64_t spanMinutes(const ClearWindowSpan& span);
// The larger of the accumulated minutes and the run's span length.
std::int64_t longerWindowMinutes(std::int64_t accumulated, const HourRun& run);
// The longest span among the runs, the earlier on equal lengths; none without runs.
std::optional<ClearWindowSpan> longestSpan(const std::vector<HourRun>& runs);
// The larger of the accumulated fraction and the hour's Moon illumination
// while the Moon is up.
double moonIlluminationWhileUp(double accumulated, const ForecastHour& hour);
// The Sun's crossing of 0° between the first neighbouring pair of hours within
// [from, to] that goes from ≥ 0 to < 0 (setting) or < 0 to ≥ 0 (rising),
// interpolated in whole milliseconds; none without such a pair.
std::optional<base::DateTime> sunCrossingTime(const std::vector<ForecastHour>& hours, const base::DateTime& from,
                                              const base::DateTime& to, bool setting);

}  // namespace orvane::weather
