// The offline download of a map style: 1,023 tiles (three high-resolution
// cells, zooms 15 to 19) from the local HTTP server of the tests into MBTiles
// packs, eight tiles in flight. Reported as tiles per second.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <filesystem>
#include <string>

#include <qcoro/qcorotask.h>

#include "bench/support/scratch_application.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/offline_map_download.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace {

using namespace orvane;

// A 256-pixel PNG's worth of bytes behind a PNG signature.
std::string tileBytes() {
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  bytes.resize(20000, 'x');
  return bytes;
}

void offlineDownloadFromLocalServer(benchmark::State& state) {
  bench::ensureScratchApplication("map_offline_bench");
  orvane::testing::LocalHttpServer server;
  server.route("GET", "/t", orvane::testing::LocalHttpServer::Response{.body = tileBytes()});
  const map::OfflineLayer layer{{server.url("/t?z={z}&x={x}&y={y}"), {}, 19, 256, std::nullopt, {}}, "benchLayer", true};
  std::vector<map::OfflineDownloadJob> jobs;
  for (int x = 0; x < 3; ++x) {
    const common::TileKey cell{16000 + x, 11000, 15};
    jobs.push_back({.key = geodata::mbtilesPackFor(cell)->name,
                    .layer = layer,
                    .quality = geodata::OfflineMapQuality::hiRes,
                    .cell = cell,
                    .topZoom = 19});
  }
  std::size_t tiles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    geodata::resetMbtilesStores();
    std::filesystem::remove_all(geodata::mbtilesFolderFor("benchLayer"));
    state.ResumeTiming();
    map::OfflineMapDownload download(jobs);
    const map::OfflineDownloadProgress done = orvane::testing::runTask(download.run(), std::chrono::minutes(5));
    if (done.state != map::OfflineDownloadState::finished || done.failedTiles != 0) {
      state.SkipWithError("the download did not finish cleanly");
      break;
    }
    tiles += done.tilesDone;
  }
  state.counters["tiles_per_second"] = benchmark::Counter(static_cast<double>(tiles), benchmark::Counter::kIsRate);
}
BENCHMARK(offlineDownloadFromLocalServer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
