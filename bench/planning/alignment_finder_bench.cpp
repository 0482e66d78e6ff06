#include <benchmark/benchmark.h>

#include <cmath>

#include "planning/alignment/core/alignment_finder_core.h"

namespace {

using orvane::planning::AlignmentSearchRequest;
using orvane::planning::ElevationValueGrid;

// Rolling terrain of about 200 m relief, 1.2° by 1.6° around the target.
ElevationValueGrid rollingTerrain(double latitude, double longitude) {
  const int n = 241;
  std::vector<float> values;
  values.reserve(n * n);
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      values.push_back(static_cast<float>(500 + 100 * std::sin(row * 0.21) * std::cos(column * 0.17)));
    }
  }
  return ElevationValueGrid(latitude - 0.6, longitude - 0.8, latitude + 0.6, longitude + 0.8, n, n, std::move(values));
}

// Every sunrise of one year for one target: 365 spot searches through the
// finder, each spot from the terrain engine (refined, with its horizon).
void BM_AlignmentFinderYearOfSunrises(benchmark::State& state) {
  const ElevationValueGrid grid = rollingTerrain(46, 8);
  AlignmentSearchRequest request;
  request.target = {46, 8};
  request.utcOffsetHours = 1;
  request.targetKind = orvane::map::AlignmentTarget::sun;
  request.targetHeight = 120;
  request.maxAltitude = 6;
  request.eyeHeight = 1.6;
  request.horizonDistance = 40'000;
  request.rising = true;
  std::size_t hits = 0;
  for (auto _ : state) {
    for (int day = 0; day < 365; ++day) {
      request.date = orvane::base::DateTime::utc(2026, 1, 1 + day, 12);
      hits += orvane::planning::alignmentFinderCore(grid, request, {}).size();
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AlignmentFinderYearOfSunrises)->Unit(benchmark::kMillisecond);

}  // namespace
