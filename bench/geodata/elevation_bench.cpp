// Costs of the Copernicus elevation blocks: decoding one full-size block as
// the service sends it (deflated, floating-point predictor), and looking a
// block up again once it is held in memory, which every height query of a
// box pays per block.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <span>

#include <qcoro/qcorotask.h>

#include "bench/support/scratch_application.h"
#include "geodata/elevation/copernicus_elevation_tiles.h"
#include "geodata/elevation/core/copernicus_tile_header.h"
#include "support/elevation_fixtures.h"

namespace orvane::geodata {
namespace {

// Awaits the lookup, running the loop only while it waits for the disk.
QCoro::Task<> lookUp(std::string tile, CopernicusLevel level, CopernicusBlock& into, bool& done) {
  QCoro::Task<CopernicusBlock> loading = loadCopernicusBlock(tile, 0, 0, level);
  into = co_await std::move(loading);
  done = true;
}

CopernicusBlock lookUpBlock(const std::string& tile, const CopernicusLevel& level) {
  CopernicusBlock block;
  bool done = false;
  QCoro::Task<> lookup = lookUp(tile, level, block, done);
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return block;
}

void BM_DecodeFullSizeBlock(benchmark::State& state) {
  const std::string file = testing::writeGeoTiffFixture({{1024, 1024, 1024, 1024}});
  const auto bytes = std::as_bytes(std::span(file.data(), file.size()));
  const CopernicusLevel level = readCopernicusLevels(bytes, "bench.tif").front();
  const auto block = bytes.subspan(level.blockOffsets[0], level.blockByteCounts[0]);
  for (auto _ : state) benchmark::DoNotOptimize(decodeCopernicusBlock(block, level, "bench.tif"));
}
BENCHMARK(BM_DecodeFullSizeBlock)->Unit(benchmark::kMillisecond);

void BM_CachedBlockLookup(benchmark::State& state) {
  bench::ensureScratchApplication("geodata_bench");
  clearCopernicusMemoryCaches();
  const CopernicusLevel level{.width = 1024, .height = 1024, .blockWidth = 1024, .blockHeight = 1024,
                              .blocksAcross = 1, .blockOffsets = {0}, .blockByteCounts = {1}};
  const std::string tile = copernicusTileName(46, 7);
  writeCopernicusBlock(copernicusBlockKey(tile, 0, 0), std::vector<float>(1024 * 1024, 1234.5f));
  // The first lookup reads the disk; the rest are answered from memory.
  if (!readCopernicusBlock(copernicusBlockKey(tile, 0, 0))) {
    state.SkipWithError("the block cache cannot be written");
    return;
  }
  if (!lookUpBlock(tile, level)) {
    state.SkipWithError("the block was not cached");
    return;
  }
  for (auto _ : state) {
    const CopernicusBlock block = lookUpBlock(tile, level);
    benchmark::DoNotOptimize((*block)[512 * 1024 + 512]);
  }
  clearCopernicusMemoryCaches();
}
BENCHMARK(BM_CachedBlockLookup);

}  // namespace
}  // namespace orvane::geodata
