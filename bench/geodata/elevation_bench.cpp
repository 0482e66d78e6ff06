// Costs of the Copernicus elevation tiles: decoding one full-size internal
// tile as the service sends it (deflated, floating-point predictor), a whole
// 1-degree cell, a Terrarium PNG tile, and looking a tile up again once it is held in memory,
// which every height query of a box pays per tile.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <span>

#include <qcoro/qcorotask.h>

#include "bench/support/scratch_application.h"
#include "geodata/elevation/copernicus_elevation_tiles.h"
#include "geodata/elevation/core/copernicus_tile_header.h"
#include "geodata/elevation/terrarium_tiles.h"
#include "support/elevation_fixtures.h"

namespace orvane::geodata {
namespace {

// Awaits the lookup, running the loop only while it waits for the disk.
QCoro::Task<> lookUp(std::string tile, CogLevel level, CopernicusTileSamples& into, bool& done) {
  QCoro::Task<CopernicusTileSamples> loading = loadCopernicusTile(tile, 0, 0, level);
  into = co_await std::move(loading);
  done = true;
}

CopernicusTileSamples lookUpBlock(const std::string& tile, const CogLevel& level) {
  CopernicusTileSamples block;
  bool done = false;
  QCoro::Task<> lookup = lookUp(tile, level, block, done);
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return block;
}

void BM_DecodeFullSizeBlock(benchmark::State& state) {
  const std::string file = testing::writeGeoTiffFixture({{1024, 1024, 1024, 1024}});
  const auto bytes = std::as_bytes(std::span(file.data(), file.size()));
  const CogLevel level = readCogHeader(bytes)->levels.front();
  const auto block = bytes.subspan(level.tileOffsets[0], level.tileByteCounts[0]);
  for (auto _ : state) benchmark::DoNotOptimize(decodeCopernicusTile(block, level.tileWidth, level.tileLength));
}
BENCHMARK(BM_DecodeFullSizeBlock)->Unit(benchmark::kMillisecond);

// A whole 1-degree cell at full resolution, 3600 x 3600 pixels in the
// service's 1024-pixel internal tiles (16 of them): its header read and
// every tile decoded. Goal: under 300 ms.
void BM_DecodeWholeCopernicusCell(benchmark::State& state) {
  const std::string file = testing::writeGeoTiffFixture({{3600, 3600, 1024, 1024}});
  const auto bytes = std::as_bytes(std::span(file.data(), file.size()));
  for (auto _ : state) {
    // libtiff writes the directory after the pixels, so the header is read
    // from the whole file rather than from its first 128 KiB.
    const CogLevel level = readCogHeader(bytes)->levels.front();
    for (std::size_t index = 0; index < level.tileOffsets.size(); ++index) {
      benchmark::DoNotOptimize(decodeCopernicusTile(bytes.subspan(level.tileOffsets[index], level.tileByteCounts[index]),
                                                    level.tileWidth, level.tileLength));
    }
  }
}
BENCHMARK(BM_DecodeWholeCopernicusCell)->Unit(benchmark::kMillisecond);

// One Terrarium tile as the tile set sends it (a 256 x 256 PNG of varied
// terrain), decoded and placed into a grid. Goal: under 5 ms.
void BM_DecodeTerrariumTile(benchmark::State& state) {
  bench::ensureScratchApplication("geodata_bench");
  QImage image(256, 256, QImage::Format_RGBA8888);
  for (int r = 0; r < 256; ++r) {
    for (int c = 0; c < 256; ++c) {
      const double metres = 1500 + 700 * std::sin(c / 17.0) * std::cos(r / 23.0) + 32768;
      const int whole = static_cast<int>(metres);
      image.setPixel(c, r, qRgba(whole >> 8, whole & 0xff, static_cast<int>((metres - whole) * 256), 255));
    }
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  const std::string bytes = png.toStdString();
  TerrariumHeightGrid grid = makeTerrariumGrid(0, 10, 10, -10, -10);
  for (auto _ : state) {
    const auto rgba = decodeTerrariumPng(bytes);
    benchmark::DoNotOptimize(placeTerrariumTile(*rgba, grid, 0, 0));
  }
}
BENCHMARK(BM_DecodeTerrariumTile)->Unit(benchmark::kMillisecond);

void BM_CachedBlockLookup(benchmark::State& state) {
  bench::ensureScratchApplication("geodata_bench");
  clearCopernicusMemoryCaches();
  const CogLevel level{.width = 1024, .height = 1024, .tileWidth = 1024, .tileLength = 1024,
                              .tilesAcross = 1, .tileOffsets = {0}, .tileByteCounts = {1}};
  const std::string tile = copernicusTileName(46, 7);
  writeCachedCopernicusTile(copernicusTileKey(tile, 0, 0), std::vector<float>(1024 * 1024, 1234.5f));
  // The first lookup reads the disk; the rest are answered from memory.
  if (!readCachedCopernicusTile(copernicusTileKey(tile, 0, 0))) {
    state.SkipWithError("the block cache cannot be written");
    return;
  }
  if (!lookUpBlock(tile, level)) {
    state.SkipWithError("the block was not cached");
    return;
  }
  for (auto _ : state) {
    const CopernicusTileSamples block = lookUpBlock(tile, level);
    benchmark::DoNotOptimize((*block)[512 * 1024 + 512]);
  }
  clearCopernicusMemoryCaches();
}
BENCHMARK(BM_CachedBlockLookup);

}  // namespace
}  // namespace orvane::geodata
