// The viewfinder's polar terrain mesh, 1 m to 40 km around the camera, from
// elevation tiles already in memory: the grid of the ± 40 km box, the
// camera's stance and the 49001-vertex geometry in the background, awaited on
// the loop (its 16 ms pause for the progress included). The two 3" (1201 ×
// 1201) HGT tiles the box spans hold a 900 m valley with a 3000 m mountain
// 9 km north and 7 km east of the camera. Goal: under 1.5 s.
#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>

#include "bench/support/scratch_application.h"
#include "geodata/elevation/core/hgt_tiles.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "platform/core/microtask_queue.h"
#include "viewfinder/scene_loading/polar_terrain_mesh.h"

namespace {

using namespace orvane;
using MeshPtr = std::shared_ptr<viewfinder::PolarTerrainMesh>;

constexpr double kCameraLatitude = 46.5;
constexpr double kCameraLongitude = 8.3;

// The tile at (latitude, longitude), kept in the tile memory.
void rememberTile(int latitude, int longitude) {
  constexpr int kSide = 1201;
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = latitude;
  tile->longitude = longitude;
  tile->intervals = kSide - 1;
  tile->samples.resize(static_cast<std::size_t>(kSide) * kSide);
  const double kmPerLon = 111.32 * std::cos(kCameraLatitude * M_PI / 180);
  for (int row = 0; row < kSide; ++row) {
    for (int col = 0; col < kSide; ++col) {
      const double north = (latitude + 1 - row / 1200.0 - kCameraLatitude) * 111.32 - 9;
      const double east = (longitude + col / 1200.0 - kCameraLongitude) * kmPerLon - 7;
      tile->samples[static_cast<std::size_t>(row) * kSide + col] =
          static_cast<std::int16_t>(900 + 2100 * std::exp(-(north * north + east * east) / 8));
    }
  }
  geodata::rememberHgtTile(geodata::formatHgtTileName(latitude, longitude), tile);
}

QCoro::Task<> settle(QCoro::Task<MeshPtr> task, MeshPtr& into, std::exception_ptr& error, bool& done) {
  try {
    into = co_await std::move(task);
  } catch (...) {
    error = std::current_exception();
  }
  done = true;
}

MeshPtr await(QCoro::Task<MeshPtr> task) {
  MeshPtr mesh;
  std::exception_ptr error;
  bool done = false;
  QCoro::Task<> settling = settle(std::move(task), mesh, error, done);
  while (!done) {
    platform::drainMicrotasks();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  if (error) std::rethrow_exception(error);
  return mesh;
}

void BM_PolarTerrainMeshFromCachedTiles(benchmark::State& state) {
  bench::ensureScratchWidgetApplication("viewfinder_bench");
  geodata::clearHgtMemoryCaches();
  // 8.3 ± 0.52 degrees of longitude spans the cells east of 7 and of 8.
  rememberTile(46, 7);
  rememberTile(46, 8);
  double vertices = 0;
  for (auto _ : state) {
    const MeshPtr mesh = await(viewfinder::buildPolarTerrainMesh(
        {.eyeHeight = 1.7, .latitude = kCameraLatitude, .longitude = kCameraLongitude}, {},
        std::make_shared<viewfinder::TerrainBuildToken>()));
    if (!mesh || !mesh->groundKnown) {
      state.SkipWithError("the mesh found no ground in the cached tiles");
      break;
    }
    vertices = mesh->vertices.vertexCount;
  }
  state.counters["vertices"] = vertices;
  geodata::clearHgtMemoryCaches();
}
BENCHMARK(BM_PolarTerrainMeshFromCachedTiles)->Unit(benchmark::kMillisecond);

}  // namespace
