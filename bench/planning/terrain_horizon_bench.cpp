#include <benchmark/benchmark.h>

#include <cmath>

#include "base/date_time.h"
#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"
#include "planning/alignment/core/alignment_finder_core.h"
#include "planning/alignment/core/lookout_scanner.h"
#include "planning/alignment/core/terrain_horizon_probe.h"

namespace {

using namespace orvane;

// Rolling terrain of about 400 m relief on a 3-arc-second grid (about 90 m),
// 2.2° by 3.2° around a summit at 46° N, 8° E: room for 100 km profiles.
const planning::ElevationValueGrid& cachedTerrain() {
  static const planning::ElevationValueGrid grid = [] {
    const int rows = 2641, columns = 3841;
    std::vector<float> values;
    values.reserve(static_cast<std::size_t>(rows) * columns);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        values.push_back(static_cast<float>(800 + 200 * std::sin(row * 0.013) * std::cos(column * 0.011) +
                                            60 * std::sin(row * 0.07 + column * 0.05)));
      }
    }
    return planning::ElevationValueGrid(44.9, 6.4, 47.1, 9.6, rows, columns, std::move(values));
  }();
  return grid;
}

// The whole lookout scan: 360 profiles of 100 km at 90 m steps.
void BM_LookoutScanWholeCircle(benchmark::State& state) {
  const planning::LookoutScanner scanner{planning::samplerOver(cachedTerrain())};
  const planning::LookoutScanRequest request{{46, 8}, 30, 500, -1, static_cast<int>(state.range(0))};
  std::size_t hits = 0;
  for (auto _ : state) {
    const auto found = planning::scanLookouts(scanner, request);
    hits = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["lookouts"] = static_cast<double>(hits);
}
BENCHMARK(BM_LookoutScanWholeCircle)->Arg(-1)->Arg(100)->Unit(benchmark::kMillisecond);

// One instant of a date search: the spot for the rising Sun over a 30 m
// subject, refinements included.
void BM_SpotForBodyPerInstant(benchmark::State& state) {
  const planning::TerrainHorizonProbe probe{planning::samplerOver(cachedTerrain()), 1.6, 60'000};
  const map::AlignmentTargetChoice sun{map::AlignmentTarget::sun, 1, {}};
  const common::GeoPoint subject{46, 8};
  const std::int64_t sunrise = base::DateTime::utc(2026, 3, 20, 5, 40).millisecondsSinceEpoch();
  std::size_t spots = 0;
  std::int64_t minute = 0;
  for (auto _ : state) {
    // The morning's minutes in turn, from just after sunrise on.
    const std::int64_t at = sunrise + (10 + minute++ % 60) * 60'000;
    const map::TargetDirection direction = map::targetDirectionAt(sun, subject, at);
    const auto profile = planning::spotForBody(probe, sun, subject, 30, 0, direction, at);
    spots += profile && profile->spot ? 1 : 0;
    benchmark::DoNotOptimize(profile);
  }
  state.counters["withSpot"] = benchmark::Counter(static_cast<double>(spots), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpotForBodyPerInstant)->Unit(benchmark::kMicrosecond);

}  // namespace
