// One tile read from an MBTiles pack on disk: 4,096 zoom-13 tiles of one
// overview pack read in turn, more than the store's 1,200-tile memory cache
// holds, so every read goes to the database. Goal: under 1 ms a read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/scratch_application.h"
#include "geodata/offline_packs/mbtiles_store.h"
#include "geodata/offline_packs/mbtiles_stores.h"

namespace {

using namespace orvane;

void mbtilesTileRead(benchmark::State& state) {
  bench::ensureScratchApplication("map_offline_bench");
  const std::filesystem::path folder = geodata::mbtilesFolderFor("benchRead");
  std::filesystem::remove_all(folder);
  const std::string bytes(20000, 'x');
  constexpr int kSide = 64;  // zoom-13 tiles under the zoom-7 pack tile 67/45
  {
    geodata::MbtilesStore writer(geodata::MbtilesStoreKind::offline, "benchRead", folder);
    for (int x = 0; x < kSide; ++x) {
      for (int y = 0; y < kSide; ++y) writer.writeTile({67 * kSide + x, 45 * kSide + y, 13}, bytes);
    }
  }
  geodata::MbtilesStore store(geodata::MbtilesStoreKind::offline, "benchRead", folder);
  int next = 0;
  for (auto _ : state) {
    const int x = next % kSide;
    const int y = (next / kSide) % kSide;
    ++next;
    auto tile = store.readTile({67 * kSide + x, 45 * kSide + y, 13});
    if (!tile) {
      state.SkipWithError("a written tile was not read back");
      break;
    }
    benchmark::DoNotOptimize(tile);
  }
  store.close();
  std::filesystem::remove_all(folder);
}
BENCHMARK(mbtilesTileRead)->Unit(benchmark::kMicrosecond);

}  // namespace
