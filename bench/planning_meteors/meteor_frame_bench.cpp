#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "base/local_vector.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/core/meteor_animator.h"
#include "planning/meteors/core/meteor_frame_driver.h"

namespace {

using namespace orvane::planning;
using orvane::base::DateTime;

const MeteorShowerRecord& geminids() { return meteorShowerTable()[9]; }

// One live viewfinder frame with the list at capacity: the radiant and rate
// (cached within 2 s), the tick at a rate that keeps the list full, and the
// paths the renderer draws for every streak.
void BM_MeteorLiveFrame(benchmark::State& state) {
  const DateTime t = DateTime::utc(2026, 12, 14, 0);
  const ViewCone cone{55, 100, 40};
  resetMeteorSimulationState();
  MeteorAnimator& animator = meteorAnimator();
  resetAnimator(animator);
  animator.capacity = MeteorAnimator::kLiveCapacity;
  std::int64_t wallMs = 0;
  for (int i = 0; i < 200; ++i) {
    updateRadiantAndRate(geminids(), t, 47.4, 8.5, std::nullopt, wallMs);
    tickLive(animator, cone, meteorSimulationState().radiant, geminids(), 1.0 / 60, 200000);
  }
  std::size_t points = 0;
  for (auto _ : state) {
    wallMs += 16;
    updateRadiantAndRate(geminids(), t, 47.4, 8.5, std::nullopt, wallMs);
    const auto& radiant = meteorSimulationState().radiant;
    tickLive(animator, cone, radiant, geminids(), 1.0 / 60, 200000);
    for (const MeteorStreak& streak : animator.streaks) {
      const std::vector<orvane::base::LocalVector> path = streakPath(*radiant, streak);
      points += path.size();
    }
    benchmark::DoNotOptimize(points);
  }
  state.counters["streaks"] = static_cast<double>(animator.streaks.size());
}
BENCHMARK(BM_MeteorLiveFrame)->Unit(benchmark::kMicrosecond);

// The same through the frame driver, accelerated: its resets, rate choice
// and repaint decision included.
void BM_MeteorDriverFrame(benchmark::State& state) {
  resetMeteorSimulationState();
  resetAnimator(meteorAnimator());
  MeteorFrameInputs frame{.playback = MeteorPlayback::accelerated,
                          .shower = &geminids(),
                          .planningTime = DateTime::utc(2026, 12, 14, 0),
                          .latitude = 47.4,
                          .longitude = 8.5,
                          .cone = {55, 100, 40},
                          .openSky = 0.7,
                          .elapsedSeconds = 1.0 / 60};
  for (int i = 0; i < 600; ++i) meteorFrameDriver(frame);
  std::size_t points = 0;
  for (auto _ : state) {
    frame.wallClockMs += 16;
    benchmark::DoNotOptimize(meteorFrameDriver(frame));
    for (const MeteorStreak& streak : meteorAnimator().streaks) {
      points += streakPath(*meteorSimulationState().radiant, streak).size();
    }
    benchmark::DoNotOptimize(points);
  }
  state.counters["streaks"] = static_cast<double>(meteorAnimator().streaks.size());
}
BENCHMARK(BM_MeteorDriverFrame)->Unit(benchmark::kMicrosecond);

// The worst accumulation frame: a new 5-minute step re-draws the trails, the
// expected count over two hours and up to 300 finished streaks seeded.
void BM_MeteorAccumulationRedraw(benchmark::State& state) {
  const ViewCone cone{55, 100, 60};
  const MeteorCountPlace place{.latitude = 47.4, .longitude = 8.5, .accumulationHours = 2.0};
  resetMeteorSimulationState();
  std::int64_t step = 0;
  for (auto _ : state) {
    const DateTime t = DateTime::utc(2026, 12, 14, 0).add(orvane::base::Duration::minutes(5 * (step++ % 12)));
    const HorizonDirection radiant = computeRadiantPosition(geminids(), t, 47.4, 8.5);
    accumulateForView(geminids(), radiant, cone, t, place, 0.8);
    benchmark::DoNotOptimize(meteorAnimator().streaks.size());
  }
  state.counters["streaks"] = static_cast<double>(meteorAnimator().streaks.size());
}
BENCHMARK(BM_MeteorAccumulationRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
