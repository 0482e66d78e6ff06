// Placing the home map's pins: the placement itself (points, markers, the
// scene's and camera's resets, the stored keys) and, for the camera, the
// ground resolution it starts, until its result lands: the saved spots of a
// store holding 2,000 of them around the pin, and the building markers near it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <memory>

#include "bench/support/scratch_application.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/async.h"
#include "user_data/camera_elevation/camera_elevation_store.h"
#include "user_data/camera_elevation/camera_ground_resolution.h"

namespace {

using orvane::common::GeoPoint;
using orvane::map::HomeMapPinKind;

// Runs the loop until the task has ended.
void runToEnd(QCoro::Task<> task) {
  auto done = std::make_shared<bool>(false);
  auto wrap = [](QCoro::Task<> inner, std::shared_ptr<bool> flag) -> QCoro::Task<> {
    co_await std::move(inner);
    *flag = true;
  };
  orvane::platform::runDetached(wrap(std::move(task), done));
  while (!*done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_PlaceScenePin(benchmark::State& state) {
  orvane::bench::ensureScratchApplication("map_bench");
  int i = 0;
  for (auto _ : state) {
    const GeoPoint point{46.5 + 0.0001 * (i++ % 100), 7.9};
    orvane::map::placeHomeMapPin(HomeMapPinKind::scene, point, {.sceneLabel = "Peak"});
  }
}
BENCHMARK(BM_PlaceScenePin)->Unit(benchmark::kMicrosecond);

void BM_PlaceCameraPinUntilItsGroundLands(benchmark::State& state) {
  orvane::bench::ensureScratchApplication("map_bench");
  // The benchmark library may call this more than once: the spots are saved once.
  static const std::shared_ptr<orvane::user_data::CameraElevationStore> store = [] {
    auto opened = std::make_shared<std::shared_ptr<orvane::user_data::CameraElevationStore>>();
    runToEnd([](std::shared_ptr<std::shared_ptr<orvane::user_data::CameraElevationStore>> out) -> QCoro::Task<> {
      *out = co_await orvane::user_data::openCameraElevationStore();
    }(opened));
    return *opened;
  }();
  static bool filled = false;
  if (!store) {
    state.SkipWithError("the camera elevation store did not open");
    return;
  }
  for (int i = 0; !filled && i < 2000; ++i) {
    orvane::user_data::upsertCameraElevation(*store, {46.5 + 0.00001 * (i % 200), 7.9 + 0.00001 * (i / 200)},
                                             1000 + i, 5 + i % 20, 1.5, std::nullopt);
  }
  filled = true;
  int i = 0;
  for (auto _ : state) {
    const GeoPoint point{46.5 + 0.00001 * (i++ % 200), 7.9};
    // The placement hands the ground to a resolution it does not await; here
    // it is run in its place and awaited, so that its result counts.
    orvane::map::placeHomeMapPin(HomeMapPinKind::camera, point, {.resolveGroundElevation = false});
    runToEnd(orvane::user_data::resolveCameraGround());
  }
}
BENCHMARK(BM_PlaceCameraPinUntilItsGroundLands)->Unit(benchmark::kMillisecond);

}  // namespace
