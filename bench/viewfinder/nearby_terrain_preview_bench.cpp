// The nearby terrain preview of a viewfinder load: the stored-tile source's
// scene built at once from the elevation its last detailed build read, for a
// camera that moved a few tens of metres since. The elevation is a 3"
// (1201 × 1201) HGT tile file in the tile folder, read from the disk by that
// detailed build with the tile memory emptied before, not a tile put in
// memory by hand. Each iteration builds a new preview mesh at the camera,
// which alternates between two points 40 m apart. Goal: under 300 ms.
#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "bench/support/scratch_application.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "platform/core/microtask_queue.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene_loading/terrain_scene_source.h"

namespace {

using namespace orvane;
using ScenePtr = std::shared_ptr<viewfinder::ScenePreview>;

constexpr int kLatitude = 46;
constexpr int kLongitude = 8;
constexpr common::GeoPoint kCamera{46.5, 8.45};

// N46E008.hgt in the tile folder: big-endian heights, north row first, at
// 900 m with a 3000 m mountain 9 km north and 7 km east of the camera.
bool writeMountainTileFile() {
  const std::optional<std::filesystem::path> folder = geodata::hgtTileFolder();
  if (!folder) return false;
  constexpr int kSide = 1201;
  std::string bytes(static_cast<std::size_t>(kSide) * kSide * 2, '\0');
  const double kmPerLon = 111.32 * std::cos(kCamera.latitude * M_PI / 180);
  for (int row = 0; row < kSide; ++row) {
    for (int col = 0; col < kSide; ++col) {
      const double north = (kLatitude + 1 - row / 1200.0 - kCamera.latitude) * 111.32 - 9;
      const double east = (kLongitude + col / 1200.0 - kCamera.longitude) * kmPerLon - 7;
      const auto metres = static_cast<std::int16_t>(900 + 2100 * std::exp(-(north * north + east * east) / 8));
      const std::size_t at = (static_cast<std::size_t>(row) * kSide + col) * 2;
      bytes[at] = static_cast<char>((metres >> 8) & 0xff);
      bytes[at + 1] = static_cast<char>(metres & 0xff);
    }
  }
  std::ofstream file(*folder / (geodata::formatHgtTileName(kLatitude, kLongitude) + ".hgt"), std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

QCoro::Task<> settle(QCoro::Task<ScenePtr> task, ScenePtr& into, std::exception_ptr& error, bool& done) {
  try {
    into = co_await std::move(task);
  } catch (...) {
    error = std::current_exception();
  }
  done = true;
}

// The task's scene, the loop run while it waits for its worker or the disk.
ScenePtr await(QCoro::Task<ScenePtr> task) {
  ScenePtr scene;
  std::exception_ptr error;
  bool done = false;
  QCoro::Task<> settling = settle(std::move(task), scene, error, done);
  while (!done) {
    platform::drainMicrotasks();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  if (error) std::rethrow_exception(error);
  return scene;
}

void BM_NearbyTerrainPreviewFromStoredTile(benchmark::State& state) {
  bench::ensureScratchWidgetApplication("viewfinder_bench");
  if (!writeMountainTileFile()) {
    state.SkipWithError("the tile file could not be written");
    return;
  }
  const std::string name = geodata::formatHgtTileName(kLatitude, kLongitude);
  // The detailed build reads the file: nothing of the tile is in memory.
  geodata::clearHgtMemoryCaches();
  if (geodata::cachedHgtTile(name)) {
    state.SkipWithError("the tile memory was not empty");
    return;
  }
  viewfinder::StoredTerrainSceneSource source;
  const ScenePtr detailed = await(source.buildDetailedTerrain({.point = kCamera, .cameraHeight = 1.7}, {},
                                                              std::make_shared<viewfinder::TerrainBuildToken>()));
  if (!detailed || !detailed->fromElevation) {
    state.SkipWithError("the detailed build found no stored tile");
    return;
  }
  const double perLon = 111320 * std::cos(kCamera.latitude * M_PI / 180);
  const common::GeoPoint moved[] = {{kCamera.latitude, kCamera.longitude + 20 / perLon},
                                    {kCamera.latitude, kCamera.longitude - 20 / perLon}};
  int next = 0;
  double vertices = 0;
  for (auto _ : state) {
    const common::GeoPoint at = moved[next];
    next = 1 - next;
    const ScenePtr preview = await(source.nearbyPreview({.point = at, .cameraHeight = 1.7}));
    // A new mesh from the tile around the moved camera, standing on the ground there.
    if (!preview || preview == detailed || !preview->fromElevation || !preview->groundKnown ||
        preview->inputs.baseMesh.originLongitude != at.longitude) {
      state.SkipWithError("no preview was built from the stored tile");
      break;
    }
    vertices = preview->inputs.baseMesh.vertexCount;
  }
  state.counters["vertices"] = vertices;
  geodata::clearHgtMemoryCaches();
}
BENCHMARK(BM_NearbyTerrainPreviewFromStoredTile)->Unit(benchmark::kMillisecond);

}  // namespace
