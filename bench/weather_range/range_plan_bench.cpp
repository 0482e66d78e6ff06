// The range planner's evaluation of a 14-day window with three comparison
// models: the plan (target resolved from the hours, verdict, confidence, the
// three model conclusions) and the three models' hour series aligned to the
// plan's hours. Goal: under 30 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "weather/forecast/core/clear_sky_window.h"
#include "weather/range_planner/core/range_chart_series.h"
#include "weather/range_planner/core/weather_range_plan.h"

namespace {

using orvane::base::DateTime;
using orvane::base::Duration;
using namespace orvane::weather;

constexpr int kHours = 14 * 24;
const DateTime kFirst = DateTime::local(2026, 6, 10);

// The salt changes only the total cloud, so the models differ from the main forecast's hours in
// that field: hour 10 gives 30 with salt 0 and 40 with salt 1.
ForecastHour hourAt(int h, int salt) {
  ForecastHour hour;
  hour.localTime = kFirst + Duration::hours(h);
  hour.time = hour.localTime;
  // Peaks at 32 at noon and falls to -48 at midnight, so that each day has both daylight and
  // darkness.
  hour.sunAltitude = 40 * std::sin(2 * std::numbers::pi * (h - 6) / 24.0) - 8;
  // The 24.8-hour period brings the peak 0.8 hours later each day.
  hour.moonAltitude = 35 * std::sin(2 * std::numbers::pi * (h - 11) / 24.8);
  // The integer division makes this one step per day, from 0.3 on the first to 0.56 on the
  // fourteenth.
  hour.moonIllumination = 0.3 + 0.02 * (h / 24);
  hour.cloudTotal = (h * (53 + salt)) % 100;
  hour.cloudLow = (h * 37) % 90;
  hour.cloudMid = (h * 17) % 70;
  hour.cloudHigh = (h * 11) % 60;
  hour.precipitationProbability = (h * 7) % 60;
  hour.windSpeed = (h * 3) % 30;
  hour.windGusts = (h * 5) % 50;
  hour.temperature = 12 + std::sin(h / 4.0) * 5;
  hour.dewPoint = 8;
  hour.visibilityKm = 5 + (h % 30);
  return hour;
}

PointForecast mainForecast() {
  PointForecast forecast;
  for (int h = 0; h < kHours; ++h) {
    ForecastHour hour = hourAt(h, 0);
    // The bounds start at the wrong ends so that the totals, which lie in 0 to 99, pull them in.
    // Hour 1 has totals 29, 36 and 43, so its spread is 14.
    double low = 100;
    double high = 0;
    for (int m = 0; m < 3; ++m) {
      const double total = (h * (29 + 7 * m)) % 100;
      ModelCloud& sample = hour.modelClouds[std::string(kComparisonModelIds[m])];
      sample.total = total;
      sample.low = (h * (13 + m)) % 80;
      sample.precipitation = (h % 9) * 0.1;
      low = std::min(low, total);
      high = std::max(high, total);
    }
    hour.cloudSpread = high - low;
    forecast.hours.push_back(std::move(hour));
  }
  return forecast;
}

void BM_RangePlanOfFourteenDaysAndThreeModels(benchmark::State& state) {
  const PointForecast forecast = mainForecast();
  ModelHourSeriesSources sources;
  sources.compare = true;
  for (int m = 0; m < 3; ++m) {
    PointForecast model;
    // Salts 1 to 3 keep the models apart from the main forecast, which uses 0.
    for (int h = 0; h < kHours; ++h) model.hours.push_back(hourAt(h, m + 1));
    sources.modelForecasts[std::string(kComparisonModelIds[m])] = std::move(model);
  }
  const DateTime start = kFirst;
  // One hour past the last sample: the hours end at 23 June, 23:00, and this is 24 June, 00:00.
  const DateTime end = kFirst + Duration::hours(kHours);
  for (auto _ : state) {
    const std::optional<WeatherRangePlan> plan = evaluateRangePlan(forecast, start, end, WeatherRangeTarget::automatic);
    std::vector<ModelHourSeries> series = buildModelHourSeries(*plan->hours, sources);
    benchmark::DoNotOptimize(plan);
    benchmark::DoNotOptimize(series);
  }
}
BENCHMARK(BM_RangePlanOfFourteenDaysAndThreeModels)->Unit(benchmark::kMillisecond);

}  // namespace
