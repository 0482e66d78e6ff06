// The sky search's cost drivers: one sample of each target, and the
// refinement of one 30-minute step through a half-degree framing (the first
// second inside, two bisections and the best moment). Items per second =
// samples or refined steps per second. A whole year's search of a framed
// region for each target counts the windows it finds per second (goal: a
// year under 1 s).
#include <benchmark/benchmark.h>

#include "home/sky_search/core/search_window_refinement.h"
#include "home/sky_search/core/sky_region_search.h"
#include "home/sky_search/core/sky_sampler.h"

namespace orvane::home {
namespace {

constexpr double kLatitude = 47.37;
constexpr double kLongitude = 8.54;

void sampleTarget(benchmark::State& state) {
  const auto target = static_cast<SkySearchTarget>(state.range(0));
  const SkySampler sampler(SkySampleLabels{}, {});
  std::int64_t micros = base::ZonedDateTime::utc(2025, 6, 1).microsecondsSinceEpoch();
  for (auto _ : state) {
    // A new instant each time: the engine memoises per minute.
    micros += 61'000'000;
    benchmark::DoNotOptimize(sampler.sampleAt(target, base::ZonedDateTime(micros, 7200), kLatitude, kLongitude));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(sampleTarget)->Arg(0)->Arg(1)->Arg(2);

void refineSunStep(benchmark::State& state) {
  const SkySampler sampler(SkySampleLabels{}, {});
  const auto sampleAt = [&](const base::ZonedDateTime& t) {
    return sampler.sampleAt(SkySearchTarget::sun, t, kLatitude, kLongitude);
  };
  const base::ZonedDateTime start = base::ZonedDateTime::fromWallClock({2024, 6, 21, 18}, 7200);
  const base::ZonedDateTime end = base::ZonedDateTime::fromWallClock({2024, 6, 21, 18, 30}, 7200);
  const SkySample middle = sampleAt(base::ZonedDateTime::fromWallClock({2024, 6, 21, 18, 15}, 7200)).sample;
  const common::SkyFraming framing{middle.azimuth, middle.altitude, true, 0.25, 0.25, false};
  const TimedSkySample previous = sampleAt(start);
  const TimedSkySample current = sampleAt(end);
  for (auto _ : state) {
    benchmark::DoNotOptimize(refineSearchStep(sampleAt, framing, previous, current, {0.4, 0.6}));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(refineSunStep)->Unit(benchmark::kMillisecond);

// One calendar year at Zurich: the Sun through a viewfinder-sized frame over
// the summer sunsets, the Moon through a frame in the south (whole disc), the
// night sky (planets, the Milky-Way core, a few bright stars) through a
// 40 x 20 degree frame in the south.
void searchYear(benchmark::State& state) {
  const auto target = static_cast<SkySearchTarget>(state.range(0));
  const SkySampler sampler(SkySampleLabels{}, {});
  SkyRegionQuery query;
  query.target = target;
  query.latitude = kLatitude;
  query.longitude = kLongitude;
  query.start = base::ZonedDateTime::fromWallClock({2025, 1, 1}, 3600);
  query.span = base::Duration::days(365);
  switch (target) {
    case SkySearchTarget::sun:
      query.framing = {295, 6, true, 8, 4, true};
      break;
    case SkySearchTarget::moon:
      query.framing = {180, 25, true, 20, 10, true};
      break;
    case SkySearchTarget::sky:
      query.framing = {180, 30, true, 20, 10, false};
      query.selection = SkySelection{true, true,
                                     {{279.2347, 38.7837, "Vega"}, {101.2872, -16.7161, "Sirius"},
                                      {213.9153, 19.1824, "Arcturus"}, {88.7929, 7.4071, "Betelgeuse"}},
                                     {}};
      query.fixedObjectsWholeSpan = true;
      break;
  }
  std::size_t windows = 0;
  for (auto _ : state) {
    SkyRegionSearch search(sampler, query);
    search.runToEnd();
    windows += search.results().size();
    benchmark::DoNotOptimize(search.results().data());
  }
  state.counters["windows"] = benchmark::Counter(static_cast<double>(windows), benchmark::Counter::kIsRate);
  state.counters["windowsPerYear"] = static_cast<double>(windows) / static_cast<double>(state.iterations());
}
BENCHMARK(searchYear)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace orvane::home
