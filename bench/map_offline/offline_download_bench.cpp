// The offline download of a map style: 10,922 tiles (two detail packs, zooms
// 12 to 18) from the local HTTP server of the tests into MBTiles packs, eight
// tiles in flight. Reported as tiles per second (goal: at least 500).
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
  const map::TileSourceBinding source{
      {server.url("/t?z={z}&x={x}&y={y}"), {}, 18, 256, std::nullopt, {}}, "benchLayer", true};
  std::vector<map::OfflinePackJob> jobs;
  for (int x = 0; x < 2; ++x) {
    jobs.push_back(map::newOfflinePackJob(geodata::OfflineMapQuality::detail, {2162 + x, 1465, 12}, source));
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
BENCHMARK(offlineDownloadFromLocalServer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
