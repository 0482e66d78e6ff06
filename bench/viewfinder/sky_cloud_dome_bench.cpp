// The sky cloud dome of one place from a GFS filter grid (ten levels over
// about 5.4 x 10.7 degrees at 0.25 degrees): 120 x 46 directions, each
// looking for the cloud of every level, then the smoothing pass. Computed
// once per place, hour and source.
#include <benchmark/benchmark.h>

#include <cmath>

#include "viewfinder/sky/core/gfs_grid.h"

namespace {

using orvane::viewfinder::GfsGridRequest;

GfsGridRequest gfsLikeGrid() {
  GfsGridRequest grid;
  grid.firstLatitude = 49.25;
  grid.lastLatitude = 43.75;
  grid.firstLongitude = 2.75;
  grid.lastLongitude = 13.25;
  grid.rows = 23;
  grid.columns = 43;
  const double heights[] = {110, 760, 1460, 3010, 4200, 5570, 7190, 9160, 10360, 11790};
  for (int k = 0; k < 10; ++k) {
    std::vector<float> cover, height;
    for (int r = 0; r < grid.rows; ++r) {
      for (int c = 0; c < grid.columns; ++c) {
        cover.push_back(static_cast<float>(50 + 50 * std::sin(0.3 * r + 0.2 * c + k)));
        height.push_back(static_cast<float>(heights[k] + 3 * r - 2 * c));
      }
    }
    grid.cloudCover.push_back(cover);
    grid.heights.push_back(height);
  }
  return grid;
}

void BM_SkyCloudDome(benchmark::State& state) {
  const GfsGridRequest grid = gfsLikeGrid();
  for (auto _ : state) {
    auto dome = orvane::viewfinder::computeSkyCloudDome(grid, 46.5, 8);
    benchmark::DoNotOptimize(dome);
  }
}
BENCHMARK(BM_SkyCloudDome)->Unit(benchmark::kMillisecond);

void BM_SkyCloudCells(benchmark::State& state) {
  const auto dome = orvane::viewfinder::computeSkyCloudDome(gfsLikeGrid(), 46.5, 8);
  for (auto _ : state) {
    dome.cellsComputed = false;
    benchmark::DoNotOptimize(orvane::viewfinder::skyCloudCells(dome).size());
  }
}
BENCHMARK(BM_SkyCloudCells)->Unit(benchmark::kMillisecond);

}  // namespace
