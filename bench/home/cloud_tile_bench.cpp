// Rasterising one camera-cloud tile: the samplers run at the 33 x 33 grid
// only; the 65,536 pixels are interpolated. Two bands, one partly shadowed.
#include <benchmark/benchmark.h>

#include <cmath>

#include "weather/camera_cloud/core/cloud_tile_raster.h"

namespace {

using orvane::weather::CloudLayerSample;
using orvane::weather::CloudLayerSampler;

void rasteriseTwoBandTile(benchmark::State& state) {
  const CloudLayerSampler low = [](const orvane::common::GeoPoint& point, double) {
    const double cover = 0.5 + 0.5 * std::sin(point.latitude * 40) * std::cos(point.longitude * 40);
    return CloudLayerSample{.red = 0.5 * cover, .green = 0.5 * cover, .blue = 0.55 * cover, .alpha = cover};
  };
  const CloudLayerSampler shadow = [](const orvane::common::GeoPoint& point, double) {
    return CloudLayerSample{.shadow = point.longitude > 8.1 ? 0.8 : 0.0};
  };
  for (auto _ : state) {
    benchmark::DoNotOptimize(orvane::weather::rasteriseCloudPixels({low, shadow}, 2138, 1447, 12));
  }
}
BENCHMARK(rasteriseTwoBandTile)->Unit(benchmark::kMillisecond);

}  // namespace
