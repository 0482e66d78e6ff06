/*
 * Tests single forecast hours, groups the passing ones into runs and measures those runs as spans
 * of time. splitIntoRuns takes a test as a callable and yields runs that are never empty, which
 * the run functions rely on when they read the first and last hour. Lengths are derived through
 * windowSpanOfRun, so the half-hour margins are counted everywhere. longerWindowMinutes and
 * moonIlluminationWhileUp are folding steps: they take the value so far and return the new one.
 */
#include "weather/forecast/core/hour_runs.h"

#include <cmath>

namespace orvane::weather {

namespace {

// A comparison of a number that is false for NaN, as every hour test must be.
bool below(double value, double limit) { return std::isfinite(value) && value < limit; }
// Unlike `below`, this lets negative infinity pass; NaN fails in both.
bool atMost(double value, double limit) { return !std::isnan(value) && value <= limit; }

}  // namespace

bool sunBelowHorizon(const ForecastHour& hour) { return below(hour.sunAltitude, 0); }
bool sunBelowCivil(const ForecastHour& hour) { return below(hour.sunAltitude, -6); }
bool sunBelowNautical(const ForecastHour& hour) { return below(hour.sunAltitude, -12); }
bool sunBelowAstronomical(const ForecastHour& hour) { return below(hour.sunAltitude, -18); }
bool cloudAtMost30(const ForecastHour& hour) { return atMost(totalCloudOf(hour), 30); }
bool cloudAtMost65(const ForecastHour& hour) { return atMost(totalCloudOf(hour), 65); }

bool modelCloudAtMost30(const ForecastHour& hour, std::string_view modelId) {
  const auto value = forecastHourNumber(hour, modelId);
  // A model without a value at this hour fails the test rather than counting as clear.
  return value && atMost(*value, 30);
}

bool modelCloudAtMost65(const ForecastHour& hour, std::string_view modelId) {
  const auto value = forecastHourNumber(hour, modelId);
  return value && atMost(*value, 65);
}

bool isMoonUp(const ForecastHour& hour) { return !std::isnan(hour.moonAltitude) && hour.moonAltitude > 0; }

bool isWithinWindow(const ForecastHour& hour, const base::DateTime& from, const base::DateTime& to) {
  // Both ends of the window are inclusive.
  return !hour.localTime.isBefore(from) && !hour.localTime.isAfter(to);
}

double totalCloudOf(const ForecastHour& hour) { return hour.cloudTotal; }

std::optional<double> cloudSpreadOf(const ForecastHour& hour) { return hour.cloudSpread; }

std::vector<HourRun> splitIntoRuns(const std::vector<ForecastHour>& hours,
                                   const std::function<bool(const ForecastHour&)>& test) {
  std::vector<HourRun> runs;
  HourRun current;
  for (const ForecastHour& hour : hours) {
    if (test(hour)) {
      current.push_back(hour);
    } else if (!current.empty()) {
      runs.push_back(std::move(current));
      // A moved-from vector has unspecified contents, so it is cleared before the next run is
      // collected.
      current.clear();
    }
  }
  // A run that lasts to the final hour has no failing hour after it to close it.
  if (!current.empty()) runs.push_back(std::move(current));
  return runs;
}

// The result points into `runs`, so it is valid only while that vector lives unchanged.
const HourRun* pickNightRun(const std::vector<HourRun>& runs, const base::DateTime& referenceTime) {
  const HourRun* best = nullptr;
  for (const HourRun& run : runs) {
    // A run whose last hour equals the reference time still counts.
    if (run.back().localTime.isBefore(referenceTime)) continue;
    if (best == nullptr || run.front().localTime.isBefore(best->front().localTime)) best = &run;
  }
  return best;
}

ClearWindowSpan windowSpanOfRun(const HourRun& run) {
  // A single hour at 22:00 becomes 21:30 to 22:30, 60 minutes; hours from 22:00 to 01:00 give 240.
  return {run.front().localTime - base::Duration::minutes(30), run.back().localTime + base::Duration::minutes(30)};
}

std::int64_t spanMinutes(const ClearWindowSpan& span) {
  return (span.end.microsecondsSinceEpoch() - span.start.microsecondsSinceEpoch()) /
         base::Duration::kMicrosecondsPerMinute;
}

std::int64_t longerWindowMinutes(std::int64_t accumulated, const HourRun& run) {
  const std::int64_t minutes = spanMinutes(windowSpanOfRun(run));
  return minutes > accumulated ? minutes : accumulated;
}

std::optional<ClearWindowSpan> longestSpan(const std::vector<HourRun>& runs) {
  std::optional<ClearWindowSpan> best;
  for (const HourRun& run : runs) {
    const ClearWindowSpan span = windowSpanOfRun(run);
    if (!best || spanMinutes(span) > spanMinutes(*best)) best = span;
  }
  return best;
}

double moonIlluminationWhileUp(double accumulated, const ForecastHour& hour) {
  if (!isMoonUp(hour)) return accumulated;
  // A NaN illumination compares false and leaves the accumulated value as it was.
  return hour.moonIllumination > accumulated ? hour.moonIllumination : accumulated;
}

std::optional<base::DateTime> sunCrossingTime(const std::vector<ForecastHour>& hours, const base::DateTime& from,
                                              const base::DateTime& to, bool setting) {
  const ForecastHour* previous = nullptr;
  for (const ForecastHour& hour : hours) {
    // Both rows of a pair must lie in the window, so a crossing between its last row and the first
    // row beyond it is not reported.
    if (!isWithinWindow(hour, from, to)) continue;
    if (previous != nullptr) {
      const double a = previous->sunAltitude;
      const double next = hour.sunAltitude;
      // Zero counts as up in both directions, and a qualifying pair always differs, so a − next is
      // never zero. A NaN altitude fails either test.
      const bool qualifies = setting ? (a >= 0 && next < 0) : (a < 0 && next >= 0);
      if (qualifies) {
        const auto t1 = static_cast<double>(previous->localTime.millisecondsSinceEpoch());
        const auto t2 = static_cast<double>(hour.localTime.millisecondsSinceEpoch());
        // Altitudes 3° and then −1° give 3 / 4 = 0.75, which is 45 minutes into an hourly pair.
        const double instant = std::round(t1 + a / (a - next) * (t2 - t1));
        return base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(instant),
                                                          hour.localTime.isUtc());
      }
    }
    previous = &hour;
  }
  return std::nullopt;
}

}  // namespace orvane::weather
