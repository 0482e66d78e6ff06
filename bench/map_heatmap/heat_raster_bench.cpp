// One heat-map image as the home map renders it after the map settles: the
// largest grid (a 1000 x 600 overlay gives 720 x 432 cells) with the most
// samples the overlays pass (400), landmarks and camera locations mixed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "map/overlays/heatmap/core/heat_raster.h"

namespace {

using orvane::map::HeatSample;

std::vector<HeatSample> samples(int count) {
  std::vector<HeatSample> list;
  for (int i = 0; i < count; ++i) {
    // A spread that clusters like popular places do: a spiral around the centre.
    const double angle = i * 2.399963;
    const double radius = 12 * std::sqrt(static_cast<double>(i));
    list.push_back({{500 + radius * std::cos(angle), 300 + radius * std::sin(angle) * 0.6},
                    1 + i % 5,
                    i % 3 == 0 ? orvane::map::landmarkHeatStyle : orvane::map::cameraHeatStyle});
  }
  return list;
}

void BM_HeatRaster(benchmark::State& state) {
  const auto request =
      orvane::map::buildHeatRenderRequest(samples(static_cast<int>(state.range(0))), state.range(1) / 10.0, 600, 1000);
  for (auto _ : state) {
    orvane::map::HeatRaster raster = orvane::map::renderHeatRaster(request);
    benchmark::DoNotOptimize(raster.pixels.data());
  }
}
// Samples, pixel ratio x 10.
BENCHMARK(BM_HeatRaster)->Args({400, 10})->Args({400, 20})->Args({40, 20})->Unit(benchmark::kMillisecond);

}  // namespace
