// Costs of the elevation lookups that the rest of the system pays on every
// height it asks for: one point from tiles already held in memory, and a
// grid over a 20 x 20 km box at 30 m from cached Copernicus blocks.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <optional>

#include <qcoro/qcorotask.h>

#include "bench/support/scratch_application.h"
#include "common/terrain/ports.h"
#include "geodata/elevation/elevation_grids.h"
#include "geodata/elevation/elevation_sources.h"
#include "geodata/elevation/hgt_tile_loading.h"
#include "geodata/elevation/hgt_tile_source.h"

namespace orvane::geodata {
namespace {

template <typename T>
QCoro::Task<> awaitInto(QCoro::Task<T> task, std::optional<T>& into, bool& done) {
  into = co_await std::move(task);
  done = true;
}

// Runs the task to its end, turning the loop only while it waits.
template <typename T>
T finish(QCoro::Task<T> task) {
  std::optional<T> result;
  bool done = false;
  QCoro::Task<> waiting = awaitInto(std::move(task), result, done);
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return std::move(*result);
}

// A 1201 x 1201 HGT tile of N46E007 in the tile folder, rising eastwards.
bool writeHgtTile() {
  const std::optional<std::filesystem::path> folder = hgtTileFolder();
  if (!folder) return false;
  std::string bytes(std::size_t(1201) * 1201 * 2, '\0');
  for (std::size_t i = 0; i < bytes.size() / 2; ++i) bytes[2 * i + 1] = static_cast<char>(i % 1201 % 128);
  std::ofstream(*folder / "N46E007.hgt", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  return true;
}

// The point lookup as the application wires it: the SRTM90 cells of a small
// box around the point through the terrain loaders, the tile held in memory.
void BM_PointLookupFromCachedTiles(benchmark::State& state) {
  bench::ensureScratchApplication("geodata_bench");
  if (!writeHgtTile()) {
    state.SkipWithError("no tile folder");
    return;
  }
  clearHgtMemoryCaches();
  common::TerrainLoaders loaders;
  loaders.elevationCells = [](common::GeoBox box) -> QCoro::Task<std::shared_ptr<const common::ElevationGrid>> {
    HgtTileStore store = co_await downloadElevationCells(box.north, box.east, box.south, box.west);
    co_return std::make_shared<const HgtTileStoreGrid>(std::move(store));
  };
  common::terrainLoadersPort.fill(std::move(loaders));
  setCurrentTerrainDemSource(TerrainDemSource::srtm90);
  if (!finish(lookupElevation({46.5, 7.5}))) {
    state.SkipWithError("the tile gave no height");
    return;
  }
  double lat = 46.2;
  for (auto _ : state) {
    lat = lat > 46.8 ? 46.2 : lat + 0.0001;
    benchmark::DoNotOptimize(finish(lookupElevation({lat, 7.5})));
  }
  clearHgtMemoryCaches();
}
BENCHMARK(BM_PointLookupFromCachedTiles)->Unit(benchmark::kMicrosecond);

// The sampling alone, once the grid is loaded.
void BM_GridSampleFromCachedTiles(benchmark::State& state) {
  bench::ensureScratchApplication("geodata_bench");
  if (!writeHgtTile()) {
    state.SkipWithError("no tile folder");
    return;
  }
  const std::shared_ptr<const HgtTileStoreGrid> grid = finish(DemTileBounds{46.2, 7.2, 46.8, 7.8}.loadGrid());
  double lat = 46.2;
  for (auto _ : state) {
    lat = lat > 46.8 ? 46.2 : lat + 0.0001;
    benchmark::DoNotOptimize(grid->elevationAt(lat, 7.5));
  }
}
BENCHMARK(BM_GridSampleFromCachedTiles);

}  // namespace
}  // namespace orvane::geodata
