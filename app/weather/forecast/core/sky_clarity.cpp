/*
 * Reduces forecast hours and weather windows to the short answers of a sky clarity display: rows,
 * single hours, verdicts and a list of nights. The functions keep no state and work on what the
 * caller passes in. Hour searches run in the window's own order, which settles ties and first
 * matches.
 */
#include "weather/forecast/core/sky_clarity.h"

#include <algorithm>
#include <cmath>

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

constexpr std::size_t kShownSightLines = 2;
// Added to a night's darkEnd so that the search for the next window starts well past the night
// just listed.
constexpr Duration kNextNightGap = Duration::hours(6);

}  // namespace

std::vector<SunsetSightLine> shownSunsetSightLines(const std::vector<SunsetSightLine>& rows, const DateTime& now) {
  std::vector<SunsetSightLine> shown;
  const DateTime from = now - kSightLineShownAfter;
  for (const SunsetSightLine& row : rows) {
    // Rows are taken in the order given, so that order decides which two are shown.
    if (shown.size() == kShownSightLines) break;
    if (row.event.localTime.isAfter(from)) shown.push_back(row);
  }
  return shown;
}

std::optional<ForecastHour> dewRiskHour(const WeatherWindow& window) {
  for (const ForecastHour& hour : window.hours) {
    // 99 lies far above the limit, so an hour lacking either reading is passed over.
    const double spread = hour.temperature && hour.dewPoint ? *hour.temperature - *hour.dewPoint : 99;
    if (hour.sunAltitude < -6 && spread <= kDewSpreadLimit) return hour;
  }
  return std::nullopt;
}

bool isShakySeeing(double windKmh) { return windKmh >= kShakyWindKmh; }

const ForecastHour& darkestHour(const ForecastHour& a, const ForecastHour& b) {
  // Returns a reference to one of its arguments, so both must outlive the result. The strict
  // comparison gives ties to b, which the search below uses to prefer the later hour.
  return a.sunAltitude < b.sunAltitude ? a : b;
}

std::optional<ForecastHour> representativeDarkHour(const WeatherWindow& window) {
  if (window.hours.empty()) return std::nullopt;
  const ForecastHour* darkest = nullptr;
  for (const ForecastHour& hour : window.hours) {
    if (!sunBelowAstronomical(hour)) continue;
    darkest = darkest ? &darkestHour(*darkest, hour) : &hour;
  }
  return darkest ? *darkest : window.hours[window.hours.size() / 2];
}

HazeLevel hazeLevelOf(std::optional<double> aerosolOpticalDepth) {
  if (!aerosolOpticalDepth) return HazeLevel::none;
  if (*aerosolOpticalDepth >= 0.5) return HazeLevel::murky;
  if (*aerosolOpticalDepth >= 0.25) return HazeLevel::hazy;
  return HazeLevel::clean;
}

Verdict cloudLayerVerdict(double cover) {
  if (cover <= 25) return Verdict::good;
  if (cover <= 60) return Verdict::fair;
  return Verdict::poor;  // also NaN
}

Verdict moonVerdict(bool moonUp, double illumination) {
  // The Moon's position matters only for the poor verdict: 80 % lit is poor when up and still fair
  // when down.
  if (moonUp && illumination >= 0.45) return Verdict::poor;
  if (illumination >= 0.25) return Verdict::fair;
  return Verdict::good;
}

// A depth of 0.3 fills half the bar, and 0.6 or more fills it.
double transparencyFraction(double aerosolOpticalDepth) { return std::clamp(aerosolOpticalDepth / 0.6, 0.0, 1.0); }

std::vector<NightSummary> bestNightSummaries(const PointForecast& forecast, const DateTime& now) {
  std::vector<NightSummary> nights;
  DateTime from = now;
  // Each round starts from the end of the night before, so `from` has to move on before the next
  // search.
  while (nights.size() < kBestNightCount) {
    const std::optional<WeatherWindow> window = buildWeatherWindow(forecast.hours, from);
    if (!window) break;
    nights.push_back({.date = window->darkStart,
                      .verdict = window->verdict,
                      .bestClearSpan = window->clearWindow,
                      .moonIllumination = window->moonIllumination,
                      .cloudSpread = window->cloudSpreadMean});
    from = window->darkEnd + kNextNightGap;
  }
  return nights;
}

}  // namespace orvane::weather
