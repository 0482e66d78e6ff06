// Costs of the elevation lookups that the rest of the system pays on every
// height it asks for: one point from tiles already held in memory, and a
// grid over a 20 x 20 km box at 30 m from cached Copernicus blocks.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include <qcoro/qcorotask.h>

#include "bench/support/scratch_application.h"
#include "common/terrain/ports.h"
#include "geodata/elevation/copernicus_elevation_tiles.h"
#include "geodata/elevation/core/copernicus_layout.h"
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
  common::terrainLoadersPort.fill(localDemLoaders());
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

// A grid for a 20 x 20 km box at 30 m from Copernicus tiles already cached:
// the window's internal tiles taken from the cache, then every 30 m sample
// of the box read from the grid.
void BM_CopernicusGridFor20KmBoxAt30m(benchmark::State& state) {
  bench::ensureScratchApplication("geodata_bench");
  clearCopernicusMemoryCaches();
  // A full-resolution cell: 3600 x 3600 pixels in 1024-pixel internal tiles.
  const CogLevel level{.width = 3600, .height = 3600, .tileWidth = 1024, .tileLength = 1024, .tilesAcross = 4,
                       .tileOffsets = std::vector<std::uint32_t>(16, 0),
                       .tileByteCounts = std::vector<std::uint32_t>(16, 1)};
  const std::string name = copernicusTileName(46, 7);
  const DemTileBounds box = DemTileBounds::around({46.5, 7.5}, 10000);
  const CopernicusWindowPlan plan = planCopernicusWindow(level, 46, 7, box.south, box.north, box.west, box.east);
  std::vector<float> heights(1024 * 1024);
  for (std::size_t i = 0; i < heights.size(); ++i) heights[i] = 500.0f + static_cast<float>(i % 1024);
  for (const int index : plan.blockIndexes) writeCachedCopernicusTile(copernicusTileKey(name, 0, index), heights);
  const double latStep = 30.0 / 111320.0;
  const double lngStep = 30.0 / (111320.0 * std::cos(46.5 * 3.141592653589793 / 180.0));
  std::int64_t samples = 0;
  for (auto _ : state) {
    CopernicusTileWindow window{.level = level, .west = 7, .north = 47, .tiles = {},
                                .firstColumn = plan.firstColumn, .lastColumn = plan.lastColumn,
                                .firstRow = plan.firstRow, .lastRow = plan.lastRow};
    for (const int index : plan.blockIndexes) {
      window.tiles[index] = finish(loadCopernicusTile(name, 0, index, level));
      if (!window.tiles[index]) {
        state.SkipWithError("a cached tile could not be read");
        return;
      }
    }
    CopernicusDemSource source;
    source.tiles[name] = std::move(window);
    const CopernicusDemGrid grid(std::move(source));
    double sum = 0;
    for (double lat = box.south; lat <= box.north; lat += latStep) {
      for (double lng = box.west; lng <= box.east; lng += lngStep) {
        sum += grid.elevationAt(lat, lng).value_or(0.0);
        ++samples;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["samples"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kAvgIterations);
  clearCopernicusMemoryCaches();
}
BENCHMARK(BM_CopernicusGridFor20KmBoxAt30m)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::geodata
