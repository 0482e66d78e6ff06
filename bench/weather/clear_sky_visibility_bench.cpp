// The night and visibility judgements of the forecast cards over a 7-day
// hourly forecast: the clear-sky window of each of the 7 nights (each search
// starting 6 hours after the previous night's end) and the visibility windows
// of the Sun and Moon with the three models' ratings. Goal: under 5 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "weather/forecast/core/clear_sky_window.h"
#include "weather/forecast/core/horizon_crossings.h"
#include "weather/forecast/core/visibility_windows.h"

namespace {

using orvane::base::DateTime;
using orvane::base::Duration;
using namespace orvane::weather;

// The 12 extra hours let the night that starts on the seventh evening end within the data: the
// Sun's curve is back at -8 at hour 174, and the last hour is 179.
constexpr int kHours = 7 * 24 + 12;

PointForecast sevenDayForecast() {
  PointForecast forecast;
  const DateTime first = DateTime::utc(2026, 6, 10);
  for (int h = 0; h < kHours; ++h) {
    ForecastHour hour;
    hour.localTime = first + Duration::hours(h);
    hour.time = hour.localTime - Duration::hours(2);
    // Runs from -48 at midnight to 32 at noon. It is above 0 from hour 7 to hour 17, so samplesOf
    // keeps 11 Sun hours of a full day.
    hour.sunAltitude = 40 * std::sin(2 * std::numbers::pi * (h - 6) / 24.0) - 8;
    // The longer period makes the Moon's curve slip 0.8 hours later each day.
    hour.moonAltitude = 35 * std::sin(2 * std::numbers::pi * (h - 11) / 24.8);
    hour.moonIllumination = 0.3 + 0.05 * (h / 24);
    // Remainders make the cloud jump from hour to hour yet come out the same on every run. 37
    // shares no factor with 90, so the low cloud repeats only after 90 hours.
    hour.cloudLow = (h * 37) % 90;
    hour.cloudTotal = (h * 53) % 100;
    // The limits start at opposite ends so that the first model sets both. At hour 3 the models
    // give 87, 8 and 29, a spread of 79.
    double low = 100;
    double high = 0;
    for (int m = 0; m < 3; ++m) {
      const double total = (h * (29 + 7 * m)) % 100;
      hour.modelClouds[std::string(kComparisonModelIds[m])].total = total;
      low = std::min(low, total);
      high = std::max(high, total);
    }
    hour.cloudSpread = high - low;
    forecast.hours.push_back(std::move(hour));
  }
  return forecast;
}

std::vector<VisibilitySample> samplesOf(const PointForecast& forecast, SkyBody body) {
  std::vector<VisibilitySample> samples;
  for (const ForecastHour& hour : forecast.hours) {
    const double altitude = body == SkyBody::sun ? hour.sunAltitude : hour.moonAltitude;
    if (altitude <= 0) continue;
    // Hours 7, 8 and 9 have low cloud 79, 26 and 63: poor, good, fair. Exactly 70 is still fair
    // and exactly 35 still good.
    const Verdict verdict = hour.cloudLow > 70 ? Verdict::poor : hour.cloudLow > 35 ? Verdict::fair : Verdict::good;
    samples.push_back({body, hour, altitude, 180, verdict, hour.cloudLow});
  }
  return samples;
}

void BM_SevenDayClearSkyAndVisibilityWindows(benchmark::State& state) {
  const PointForecast forecast = sevenDayForecast();
  const auto sun = samplesOf(forecast, SkyBody::sun);
  const auto moon = samplesOf(forecast, SkyBody::moon);
  for (auto _ : state) {
    DateTime reference = forecast.hours.front().localTime;
    int nights = 0;
    for (; nights < 7; ++nights) {
      const auto window = buildWeatherWindow(forecast.hours, reference);
      // The next search needs this window's end, so a missing one stops the walk. The count then
      // stays under 7, which is reported as an error.
      if (!window) break;
      benchmark::DoNotOptimize(window->verdict);
      reference = window->darkEnd + Duration::hours(6);
    }
    if (nights != 7) state.SkipWithError("fewer than 7 nights found");
    const auto sunVisibility = summariseBodyVisibility(SkyBody::sun, sun, std::nullopt, std::nullopt, {});
    const auto moonVisibility = summariseBodyVisibility(SkyBody::moon, moon, std::nullopt, std::nullopt, {});
    benchmark::DoNotOptimize(sunVisibility.windows.data());
    benchmark::DoNotOptimize(moonVisibility.windows.data());
  }
}
BENCHMARK(BM_SevenDayClearSkyAndVisibilityWindows)->Unit(benchmark::kMillisecond);

// The Sun and Moon crossings of the 7 days with their azimuths, and the
// sight-line points of the first six.
void BM_SevenDayHorizonCrossingsAndSightLines(benchmark::State& state) {
  const PointForecast forecast = sevenDayForecast();
  const DateTime now = forecast.hours.front().localTime;
  for (auto _ : state) {
    const auto events = horizonCrossings(forecast, now, 100, 47.37, 8.54);
    // Taking the smaller count keeps the end iterator inside the list when there are fewer than
    // six events.
    const std::vector<HorizonEvent> firstSix(events.begin(), events.begin() + std::min<std::size_t>(6, events.size()));
    const auto samples = sightLinePoints(firstSix, {25, 60, 110}, 47.37, 8.54);
    benchmark::DoNotOptimize(samples.points.data());
  }
}
BENCHMARK(BM_SevenDayHorizonCrossingsAndSightLines)->Unit(benchmark::kMillisecond);

}  // namespace
