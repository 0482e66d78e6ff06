// Event searches as the day panel and the calendar run them: one day's Sun
// and Moon rise and set with the Sun's twilight limits, and a year of moon quarters.
#include <benchmark/benchmark.h>

#include <string>

#include "astronomy/engine/moon_phase_search.h"
#include "astronomy/engine/rise_set_search.h"

namespace orvane::astro {
namespace {

void oneDayOfSunAndMoonEvents(benchmark::State& state) {
  const Observer observer{47.37, 8.54, 400.0};
  double ut = 8766.0;  // 2024-01-01
  for (auto _ : state) {
    const AstroTime start(ut);
    ut += 1.0;  // every day a fresh one, as the calendar walks
    for (Body body : {Body::Sun, Body::Moon})
      for (Direction direction : {Direction::Rise, Direction::Set})
        benchmark::DoNotOptimize(searchRiseSet(body, observer, direction, start, 1.0));
    for (double twilight : {-6.0, -12.0, -18.0})
      for (Direction direction : {Direction::Rise, Direction::Set})
        benchmark::DoNotOptimize(searchSunAltitude(observer, direction, start, twilight));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(oneDayOfSunAndMoonEvents)->Unit(benchmark::kMillisecond);

// One body's rise and set of a day; the argument is the body.
void riseAndSet(benchmark::State& state) {
  const auto body = static_cast<Body>(state.range(0));
  const Observer observer{47.37, 8.54, 400.0};
  double ut = 8766.0;
  for (auto _ : state) {
    const AstroTime start(ut);
    ut += 1.0;
    benchmark::DoNotOptimize(searchRiseSet(body, observer, Direction::Rise, start, 1.0));
    benchmark::DoNotOptimize(searchRiseSet(body, observer, Direction::Set, start, 1.0));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(bodyName(body)));
}
BENCHMARK(riseAndSet)
    ->Arg(static_cast<int>(Body::Sun))
    ->Arg(static_cast<int>(Body::Moon))
    ->Unit(benchmark::kMicrosecond);

void yearOfMoonQuarters(benchmark::State& state) {
  for (auto _ : state) {
    MoonQuarterInfo quarter = searchMoonQuarter(AstroTime(8766.0));
    int count = 1;
    while (quarter.time.ut() < 8766.0 + 366.0) {
      quarter = nextMoonQuarter(quarter);
      ++count;
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(yearOfMoonQuarters)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::astro
