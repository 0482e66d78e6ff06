// One 256 px camera-cloud tile: drawn from the three bands' scenes of a
// sunset over the Alps (cover grids, lit-cloud grids and the shadow test),
// encoded as PNG. "InAWorker" asks one of the layer's workers and waits for
// its reply, as the map's tile source does; "OnTheCallingThread" draws it
// where a worker could not start. Every iteration draws another tile of the
// 5 x 5 around the camera, and nothing is cached between tiles. The goal is
// one tile from a worker within 15 ms.
#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <cmath>
#include <memory>

#include "bench/support/scratch_application.h"
#include "weather/camera_cloud/cloud_tile_worker_client.h"
#include "weather/camera_cloud/core/cloud_level_geometry.h"
#include "weather/camera_cloud/core/cloud_path_geometry.h"
#include "weather/camera_cloud/core/lit_cloud_grid.h"

namespace {

using namespace orvane;
using namespace orvane::weather;

constexpr common::GeoPoint kCamera{46.5, 8.0};
constexpr double kEye = 1'200;
constexpr int kZoom = 8;

// Cells over +-6 degrees with cover rising and falling across the region,
// each band in its own pattern.
std::shared_ptr<const CloudGrid> sunsetForecast() {
  auto grid = std::make_shared<CloudGrid>();
  grid->referenceLongitude = kCamera.longitude;
  grid->longitudeStep = 0.375;  // 0.25 / cos 46.5, rounded to the eighth
  const int centreRow = static_cast<int>(std::lround(kCamera.latitude / 0.25));
  const int centreColumn = static_cast<int>(std::lround(kCamera.longitude / grid->longitudeStep));
  for (int row = centreRow - 24; row <= centreRow + 24; ++row) {
    for (int column = centreColumn - 16; column <= centreColumn + 16; ++column) {
      const double a = row * 0.3;
      const double b = column * 0.45;
      grid->cells[cloudGridKey(row, column)].values = {std::clamp(50 + 50 * std::sin(a) * std::cos(b), 0.0, 100.0),
                                                       std::clamp(40 + 60 * std::cos(a + b), 0.0, 100.0),
                                                       std::clamp(30 + 70 * std::sin(a - b), 0.0, 100.0)};
      grid->cells[cloudGridKey(row, column)].elevation = 600 + 400 * std::sin(a * b);
    }
  }
  return grid;
}

CloudSceneList sunsetScenes() {
  const std::shared_ptr<const CloudGrid> forecast = sunsetForecast();
  const Vector3 sun = sunDirectionAt(kCamera, 295, -1.5);
  CloudLayerForecast shading{.grid = *forecast};
  const std::pair<CloudBand, double> bands[] = {
      {CloudBand::high, 9'160}, {CloudBand::mid, 4'200}, {CloudBand::low, 1'460}};
  for (const auto& [band, height] : bands) shading.bandHeights[band] = height;
  std::vector<CloudBandScene> scenes;
  for (const auto& [band, height] : bands) {
    const double radius = cloudRingRadii(height, kEye).outer;
    const LitCloudJob job{kCamera, kEye, band, shading, sun, radius, std::nullopt};
    auto raster = std::make_shared<const LitCloudGrid>(computeLitCloudGrid(job));
    scenes.emplace_back(band, kCamera, lightPathHull(kCamera, sun, height, kEye), forecast, std::move(raster), radius,
                        height, sun);
  }
  return std::make_shared<const std::vector<CloudBandScene>>(std::move(scenes));
}

struct Fixture {
  CloudSceneList scenes = sunsetScenes();
  int x0 = static_cast<int>(tileXFraction(kZoom, kCamera.longitude)) - 2;
  int y0 = 88;
};

const Fixture& fixture() {
  static const Fixture* shared = [] {
    bench::ensureScratchApplication("camera_cloud_tile_bench");
    return new Fixture();
  }();
  return *shared;
}

void CameraCloudTile_InAWorker(benchmark::State& state) {
  const Fixture& f = fixture();
  CloudTileWorkerClient client("camera-cloud-tiles-bench");
  // The start and the scene list are the layer's once per refresh, not per tile.
  QCoro::waitFor(client.requestCloudTile(f.scenes, f.x0, f.y0, kZoom));
  int i = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::optional<QByteArray> tile =
        QCoro::waitFor(client.requestCloudTile(f.scenes, f.x0 + i % 5, f.y0 + (i / 5) % 5, kZoom));
    bytes += tile ? static_cast<std::size_t>(tile->size()) : 0;
    ++i;
  }
  state.counters["png_bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
// Real time: the work is on the worker thread, not this one.
BENCHMARK(CameraCloudTile_InAWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

void CameraCloudTile_OnTheCallingThread(benchmark::State& state) {
  const Fixture& f = fixture();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(renderCloudOverlayTile(*f.scenes, f.x0 + i % 5, f.y0 + (i / 5) % 5, kZoom));
    ++i;
  }
}
BENCHMARK(CameraCloudTile_OnTheCallingThread)->Unit(benchmark::kMillisecond);

}  // namespace
