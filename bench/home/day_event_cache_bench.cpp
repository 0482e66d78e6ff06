// The date-time panel's day event cache: the work of filling one displayed
// day (the timeline's day computation that its worker runs, the core's rise
// and set pair, the motion arrows and the Moon's pass) and the cost of a
// rebuild once the day is in the cache.
#include <benchmark/benchmark.h>

#include "astronomy/sky/sun_event_day.h"
#include "base/date_time.h"
#include "home/date_time/day_events/core/polar_crossing_search.h"
#include "home/date_time/day_events/day_event_cache.h"
#include "home/date_time/day_events/moon_up_interval.h"

namespace {

using orvane::base::DateTime;
using orvane::common::DayEvent;
using orvane::common::EventType;

constexpr double kLatitude = 48.85;
constexpr double kLongitude = 2.35;

// A new day each iteration, as when the user steps day by day.
DateTime dayOf(int iteration) { return DateTime::local(2025, 1, 1 + iteration % 3000, 12); }

void BM_FillOneDay(benchmark::State& state) {
  int iteration = 0;
  for (auto _ : state) {
    const DateTime date = dayOf(iteration++);
    orvane::astro::sky::SunEventDayRequest request;
    request.year = static_cast<int>(date.year());
    request.month = date.month();
    request.day = date.day();
    request.latitude = kLatitude;
    request.longitude = kLongitude;
    benchmark::DoNotOptimize(orvane::astro::sky::computeSunEventDay(request));
    const auto core = orvane::home::computeCoreRiseSet(date, kLatitude, kLongitude);
    const auto moon = orvane::home::moonEventsForDay(date, kLatitude, kLongitude);
    for (const DayEvent& event : {core.first, core.second, static_cast<const DayEvent&>(moon.first),
                                  static_cast<const DayEvent&>(moon.second)}) {
      if (event.isEmpty()) continue;
      benchmark::DoNotOptimize(
          orvane::home::computeMotionAngle(event.type, orvane::home::eventInstant(event), kLatitude, kLongitude));
    }
  }
}
BENCHMARK(BM_FillOneDay)->Unit(benchmark::kMillisecond);

// The polar search from midsummer at 80 degrees north: about 70 days to the first sunset.
void BM_PolarCrossingSearch(benchmark::State& state) {
  const auto utc = [](const DateTime&) { return 0.0; };
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        orvane::home::searchPolarCrossing(false, utc, DateTime::local(2025, 6, 21), 80, 15));
  }
}
BENCHMARK(BM_PolarCrossingSearch)->Unit(benchmark::kMicrosecond);

// A rebuild of the panel once the day is cached: map lookups only.
void BM_CachedDayLookups(benchmark::State& state) {
  orvane::home::DayEventCache cache;
  cache.updatePlace(kLatitude, kLongitude);
  const DateTime date = DateTime::local(2025, 6, 1, 12);
  const DayEvent sunrise{EventType::Sunrise, DateTime::local(2025, 6, 1, 3, 50), 0, 50};
  cache.coreEventsForDay(date);
  cache.motionAngle(sunrise);
  orvane::home::moonEventsForDay(date, kLatitude, kLongitude);
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.coreEventsForDay(date));
    benchmark::DoNotOptimize(cache.motionAngle(sunrise));
    benchmark::DoNotOptimize(orvane::home::cachedMoonUpInterval(date, kLatitude, kLongitude));
  }
}
BENCHMARK(BM_CachedDayLookups)->Unit(benchmark::kMicrosecond);

}  // namespace
