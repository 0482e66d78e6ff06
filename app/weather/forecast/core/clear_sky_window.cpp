/*
 * Finds the coming night in an hourly forecast and grades it for clear sky. buildWeatherWindow
 * picks a dark run, widens it to take in dusk and dawn, and derives verdict, moonlight and
 * confidence from the dark hours alone. It then has summariseModelWindow grade the same hours by
 * the cloud of each comparison model. Both grade through nightVerdict, so their verdicts are
 * comparable.
 */
#include "weather/forecast/core/clear_sky_window.h"

#include <cmath>
#include <string>

namespace orvane::weather {

namespace {

using base::DateTime;
using base::Duration;

// Clear time is tested first: 100 clear minutes are good, while 60 clear and 120 partly clear
// minutes make a fair night.
Verdict nightVerdict(std::int64_t clearMinutes, std::int64_t partlyClearMinutes) {
  if (clearMinutes >= kNightVerdictMinutes) return Verdict::good;
  if (partlyClearMinutes >= kNightVerdictMinutes) return Verdict::fair;
  return Verdict::poor;
}

// Without runs the result is 0, which nightVerdict counts as too short.
std::int64_t longestRunMinutes(const std::vector<HourRun>& runs) {
  std::int64_t minutes = 0;
  for (const HourRun& run : runs) minutes = longerWindowMinutes(minutes, run);
  return minutes;
}

}  // namespace

std::optional<WeatherWindow> buildWeatherWindow(const std::vector<ForecastHour>& hours, const DateTime& referenceTime) {
  if (hours.size() < 4) return std::nullopt;
  bool (*const darkness[])(const ForecastHour&) = {sunBelowAstronomical, sunBelowNautical, sunBelowCivil,
                                                   sunBelowHorizon};
  std::optional<HourRun> dark;
  // Goes from the darkest limit to the lightest and stops at the first that yields a run. A summer
  // night whose Sun sinks just to −14° has no astronomical run and is taken from the nautical one.
  for (const auto test : darkness) {
    const std::vector<HourRun> runs = splitIntoRuns(hours, test);
    if (const HourRun* run = pickNightRun(runs, referenceTime)) {
      // Copied, because runs is destroyed at the end of this pass.
      dark = *run;
      break;
    }
  }
  if (!dark) return std::nullopt;

  WeatherWindow window;
  window.darkStart = dark->front().localTime;
  window.darkEnd = dark->back().localTime;
  // The margins bring in the hours in which the Sun crosses the horizon: darkness from 22:00 to
  // 04:00 gives a window from 19:00 to 06:00.
  const DateTime from = window.darkStart - Duration::hours(3);
  const DateTime to = window.darkEnd + Duration::hours(2);
  for (const ForecastHour& hour : hours) {
    if (isWithinWindow(hour, from, to)) window.hours.push_back(hour);
  }
  window.start = window.hours.empty() ? from : window.hours.front().localTime;
  window.end = window.hours.empty() ? to : window.hours.back().localTime;
  window.sunset = sunCrossingTime(window.hours, from, window.darkStart, true);
  window.sunrise = sunCrossingTime(window.hours, window.darkEnd, to, false);

  window.clearWindow = longestSpan(splitIntoRuns(*dark, cloudAtMost30));
  const std::int64_t clearMinutes = window.clearWindow ? spanMinutes(*window.clearWindow) : 0;
  window.verdict = nightVerdict(clearMinutes, longestRunMinutes(splitIntoRuns(*dark, cloudAtMost65)));

  for (const ForecastHour& hour : *dark) {
    window.moonIllumination = moonIlluminationWhileUp(window.moonIllumination, hour);
    window.moonUp = window.moonUp || isMoonUp(hour);
  }

  double spreadSum = 0;
  int spreadCount = 0;
  for (const ForecastHour& hour : *dark) {
    if (const auto spread = cloudSpreadOf(hour)) {
      spreadSum += *spread;
      ++spreadCount;
    }
  }
  // Without any spread value the mean stays unset and the confidence keeps its default, medium.
  if (spreadCount > 0) {
    window.cloudSpreadMean = spreadSum / spreadCount;
    window.confidence = confidenceOfSpread(*window.cloudSpreadMean);
  }

  for (const std::string_view modelId : kComparisonModelIds) {
    if (auto summary = summariseModelWindow(*dark, modelId)) window.modelWindows.push_back(std::move(*summary));
  }
  return window;
}

std::optional<ModelWindowSummary> summariseModelWindow(const std::vector<ForecastHour>& darkHours,
                                                       std::string_view modelId) {
  double cloudSum = 0;
  double differenceSum = 0;
  int count = 0;
  for (const ForecastHour& hour : darkHours) {
    if (const auto value = modelCloudOf(hour, modelId)) {
      cloudSum += *value;
      // Absolute differences cannot cancel out: a forecast of 20 and 60 against a model's 40 and
      // 40 gives a mean difference of 20, not 0.
      differenceSum += std::abs(totalCloudOf(hour) - *value);
      ++count;
    }
  }
  if (count == 0) return std::nullopt;

  ModelWindowSummary summary;
  summary.modelId = std::string(modelId);
  summary.meanValue = cloudSum / count;
  summary.meanDifference = differenceSum / count;
  const auto clear = longestSpan(
      splitIntoRuns(darkHours, [modelId](const ForecastHour& hour) { return modelCloudAtMost30(hour, modelId); }));
  if (clear) {
    summary.bestRunMinutes = static_cast<int>(spanMinutes(*clear));
    summary.runStart = clear->start;
    summary.runEnd = clear->end;
  }
  const std::int64_t partlyClear = longestRunMinutes(
      splitIntoRuns(darkHours, [modelId](const ForecastHour& hour) { return modelCloudAtMost65(hour, modelId); }));
  summary.verdict = nightVerdict(summary.bestRunMinutes, partlyClear);
  return summary;
}

}  // namespace orvane::weather
