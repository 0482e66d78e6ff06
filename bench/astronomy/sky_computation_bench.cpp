// Costs of the planning context's computations: one day of the sun-event
// timeline as its worker computes it (samples, twilight and band crossings,
// moonrise and moonset, the Milky-Way night of two days), and one refresh of
// the sky-body positions.
#include <benchmark/benchmark.h>

#include "astronomy/sky/day_fraction_search.h"
#include "astronomy/sky/sky_body_computation.h"
#include "astronomy/sky/sun_event_day.h"

namespace orvane::astro::sky {
namespace {

SunEventDayRequest fujiRequest(int day) {
  SunEventDayRequest request;
  request.year = 2024;
  request.month = 6;
  request.day = day;
  request.utcOffsetHours = 9;
  request.nextDayUtcOffsetHours = 9;
  request.latitude = 35.36;
  request.longitude = 138.73;
  return request;
}

// A new date at a known place: the Milky-Way reference of the place is reused.
void BM_SunEventDay(benchmark::State& state) {
  int day = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(computeSunEventDay(fujiRequest(day)));
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_SunEventDay)->Unit(benchmark::kMillisecond);

// A new place each time: the Milky-Way reference day is computed as well.
void BM_SunEventDayNewPlace(benchmark::State& state) {
  double nudge = 0;
  int day = 1;
  for (auto _ : state) {
    SunEventDayRequest request = fujiRequest(day);
    request.latitude += nudge;
    nudge += 1e-6;
    day = day % 28 + 1;
    benchmark::DoNotOptimize(computeSunEventDay(request));
  }
}
BENCHMARK(BM_SunEventDayNewPlace)->Unit(benchmark::kMillisecond);

// A day whose samples follow the display zone's clock readings (one offset
// per 10-minute reading), as the timeline sends it.
void BM_SunEventDayWithClockReadings(benchmark::State& state) {
  int day = 1;
  for (auto _ : state) {
    SunEventDayRequest request = fujiRequest(day);
    request.sampleOffsetHours.assign(kSampleOffsetCount, 9.0);
    benchmark::DoNotOptimize(computeSunEventDay(request));
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_SunEventDayWithClockReadings)->Unit(benchmark::kMillisecond);

// The sixteen Sun crossings of one day, as the day event list asks for them.
void BM_SunEventDayFractions(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(sunEventDayFractions(2024, 6, 8, 9, 35.36, 138.73, {-8, -4, -4, 6}, true));
  }
}
BENCHMARK(BM_SunEventDayFractions)->Unit(benchmark::kMillisecond);

// One crossing of the Sun list (sunrise).
void BM_SunAltitudeSearch(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(searchSunAltitudeOnDate(2024, 6, 8, true, 35.36, 138.73, 9, 0));
  }
}
BENCHMARK(BM_SunAltitudeSearch)->Unit(benchmark::kMicrosecond);

// The computation of one sky-body refresh, minute by minute as a time slider moves.
void BM_SkyBodyRefresh(benchmark::State& state) {
  SkyBodyRequest request;
  request.utcOffsetHours = 9;
  request.latitude = 35.36;
  request.longitude = 138.73;
  int minute = 0;
  for (auto _ : state) {
    request.wallClock = base::WallClock{2024, 6, 8, 20, minute};
    benchmark::DoNotOptimize(computeSkyBodyPositions(request));
    minute = (minute + 1) % 240;
  }
}
BENCHMARK(BM_SkyBodyRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane::astro::sky
