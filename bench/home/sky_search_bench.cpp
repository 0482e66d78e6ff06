// The sky search's cost drivers: one sample of each target, and the
// refinement of one 30-minute step through a half-degree framing (a scan at
// 1 s, two bisections and the best-moment scan). Items per second = samples
// or refined steps per second.
#include <benchmark/benchmark.h>

#include "home/sky_search/core/search_window_refinement.h"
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

}  // namespace
}  // namespace orvane::home
