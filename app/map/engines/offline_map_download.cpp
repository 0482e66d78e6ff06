/*
 * Downloads raster tiles into pack files, one job after another. Within a job several coroutine
 * workers take tiles from a shared index, check the bytes and gather them in a batch, which flush
 * hands to the pack writer on a background thread. A tile that fails is counted and left out,
 * while a failed write ends the whole run. When the workers are done, the job writes the rest and
 * puts the pack in its place. Progress goes out through one notifier value, and cancellation is a
 * flag the coroutines look at between steps.
 */
#include "map/engines/offline_map_download.h"

#include <exception>
#include <set>
#include <tuple>
#include <utility>

#include "geodata/offline_packs/mbtiles_pack_writer.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/core/tile_bytes_check.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::map {

// The state of one job, shared by its workers and flush. Background tasks get only the writer and
// a batch of their own, never this struct.
struct OfflineMapDownload::JobRun {
  const OfflinePackJob* job = nullptr;
  // Index of the next tile that no worker has claimed.
  std::size_t next = 0;
  std::size_t failedTiles = 0;
  // Tiles the pack already held: they count as done without a fetch.
  std::set<std::tuple<int, int, int>> stored;
  std::shared_ptr<geodata::MbtilesPackWriter> writer;
  std::vector<std::pair<common::TileKey, std::string>> batch;
  bool writing = false;
  // Set by flush; it stops the workers, and runJob rethrows it once they have all ended.
  std::exception_ptr writeFailure;
  std::string firstTileError;
};

OfflineMapDownload::OfflineMapDownload(std::vector<OfflinePackJob> jobs, Options options)
    : jobs_(std::move(jobs)), options_(std::move(options)), fetcher_(0, options_.timing) {
  if (!options_.folderFor) {
    options_.folderFor = [](const std::string& layerId) {
      return geodata::mbtilesFolderFor(geodata::sanitizeTileStoreKey(layerId));
    };
  }
  // Without a worker a job would fetch nothing, count no failed tile and still be marked complete.
  if (options_.tilesInFlight < 1) options_.tilesInFlight = 1;
  if (options_.tilesPerTransaction < 1) options_.tilesPerTransaction = 1;
}

OfflineMapDownload::OfflineMapDownload(std::vector<OfflinePackJob> jobs)
    : OfflineMapDownload(std::move(jobs), Options{}) {}

OfflineMapDownload::~OfflineMapDownload() = default;

// Changes a copy and sets it in one go, so followers get one value for a group of changes.
void OfflineMapDownload::publish(const std::function<void(OfflineDownloadProgress&)>& change) {
  OfflineDownloadProgress next = progress_.value();
  change(next);
  progress_.setValue(std::move(next));
}

// Only raises the flag. Fetches and writes already under way run to their end, and the run then
// reports itself cancelled.
void OfflineMapDownload::cancel() { cancelled_ = true; }

QCoro::Task<OfflineDownloadProgress> OfflineMapDownload::run() {
  // A second call starts nothing and returns the progress as it stands.
  if (started_) co_return progress_.value();
  started_ = true;
  std::size_t tiles = 0;
  for (const OfflinePackJob& job : jobs_) tiles += job.tiles.size();
  publish([&](OfflineDownloadProgress& p) {
    p.state = OfflineDownloadState::running;
    p.jobsTotal = jobs_.size();
    p.tilesTotal = tiles;
  });
  for (const OfflinePackJob& job : jobs_) {
    if (cancelled_) break;
    try {
      co_await runJob(job);
    } catch (const std::exception& error) {
      // One pack that cannot be written ends the run: the jobs after it are not started.
      const std::string message = "offline download: pack " + job.name + " of " + job.source.storeKey +
                                  " not written: " + error.what();
      platform::logLine(message);
      publish([&](OfflineDownloadProgress& p) {
        p.state = OfflineDownloadState::failed;
        p.error = message;
      });
      co_return progress_.value();
    }
    // A job cut short by cancellation does not count as done.
    if (!cancelled_) publish([](OfflineDownloadProgress& p) { ++p.jobsDone; });
  }
  publish([this](OfflineDownloadProgress& p) {
    p.state = cancelled_ ? OfflineDownloadState::cancelled : OfflineDownloadState::finished;
  });
  co_return progress_.value();
}

QCoro::Task<> OfflineMapDownload::runJob(const OfflinePackJob& job) {
  auto run = std::make_shared<JobRun>();
  run->job = &job;
  if (options_.onJobStart) options_.onJobStart(job);
  const std::filesystem::path folder = options_.folderFor(job.source.storeKey);
  const std::filesystem::path finalPath = folder / (job.name + ".mbtiles");
  const geodata::MbtilesPackRef ref{job.packTile, job.name, job.level};
  const std::string storeKey = geodata::sanitizeTileStoreKey(job.source.storeKey);
  // Tasks are made before they are awaited: GCC 12 destroys a lambda temporary of a co_await twice.
  auto opened = platform::runInBackground([finalPath, packRef = ref, storeKey] {
    return std::make_shared<geodata::MbtilesPackWriter>(finalPath, packRef, storeKey);
  });
  run->writer = co_await std::move(opened);
  auto listed = platform::runInBackground([writer = run->writer] { return writer->storedTiles(); });
  run->stored = co_await std::move(listed);
  std::vector<QCoro::Task<>> workers;
  // A QCoro task starts running when it is created, so all the workers are under way before the
  // first is awaited below.
  for (int i = 0; i < options_.tilesInFlight; ++i) workers.push_back(fetchWorker(run));
  for (auto& worker : workers) co_await worker;
  // Rethrown only here, after every worker has ended, because they still use the shared run until
  // then.
  if (run->writeFailure) std::rethrow_exception(run->writeFailure);
  if (!run->firstTileError.empty()) {
    platform::logLine("offline download: " + std::to_string(run->failedTiles) + " tiles of " + job.name +
                      (job.emptyOk ? " (labels, may be empty)" : "") + " left out, first: " + run->firstTileError);
  }
  if (cancelled_) {
    // The writer removes its part file when it goes.
    auto dropped = platform::runInBackground([writer = std::move(run->writer)]() mutable { writer.reset(); });
    co_await std::move(dropped);
    co_return;
  }
  // Writes the remainder that never reached the size of a transaction.
  co_await flush(run, true);
  if (run->writeFailure) std::rethrow_exception(run->writeFailure);
  // Tiles the hosts answered without content do not count as failed, so they do not keep a pack
  // from being marked.
  if (run->failedTiles == 0) {
    // Every tile was handled and the run goes on: the coverage check may count the pack as saved.
    auto marked = platform::runInBackground([writer = run->writer] { writer->markComplete(); });
    co_await std::move(marked);
  }
  // The tile cache's open handle of the old pack closes before the new one takes its place.
  geodata::blockOfflineStoreKey(storeKey);
  // The exception is held back so that the key is unblocked and the writer released on either
  // path. From here on a cancel no longer keeps the pack from being put in place.
  std::exception_ptr failure;
  try {
    auto finished = platform::runInBackground([writer = run->writer] { writer->finish(); });
    co_await std::move(finished);
  } catch (...) {
    failure = std::current_exception();
  }
  geodata::unblockOfflineStoreKey(storeKey);
  run->writer.reset();
  if (failure) std::rethrow_exception(failure);
  lastPackPath_ = finalPath.string();
}

QCoro::Task<> OfflineMapDownload::fetchWorker(std::shared_ptr<JobRun> run) {
  const std::vector<common::TileKey>& tiles = run->job->tiles;
  while (!cancelled_ && !run->writeFailure && run->next < tiles.size()) {
    if (options_.beforeTile) {
      auto hold = options_.beforeTile();
      co_await std::move(hold);
      // Other workers went on during the wait and may have taken the last tile, so the index is
      // checked again before it is used.
      if (cancelled_ || run->writeFailure || run->next >= tiles.size()) break;
    }
    // No co_await lies between the bounds check and this claim, so workers on the same thread
    // cannot take the same tile.
    const common::TileKey tile = tiles[run->next++];
    if (run->stored.contains({tile.zoom, tile.x, tile.y})) {
      publish([](OfflineDownloadProgress& p) { ++p.tilesDone; });
      if (options_.onTileDone) options_.onTileDone(true);
      continue;
    }
    RasterTileAnswer answer =
        co_await fetcher_.fetchRasterTileAnswer(run->job->source.source, tile.x, tile.y, tile.zoom, false, "");
    // A tile the hosts answered without content is done: there is nothing to keep.
    bool done = answer.kind == RasterTileAnswer::Kind::noContent;
    if (answer.kind == RasterTileAnswer::Kind::tile) {
      try {
        // Bytes that do not pass throw TileBytesError; the tile is then failed and the worker goes
        // on. Only the first error text is kept for the job's log line.
        checkTileBytes(answer.bytes, "tile " + std::to_string(tile.zoom) + "/" + std::to_string(tile.x) + "/" +
                                         std::to_string(tile.y) + " of " + run->job->source.storeKey);
        run->batch.emplace_back(tile, std::move(answer.bytes));
        done = true;
      } catch (const TileBytesError& error) {
        if (run->firstTileError.empty()) run->firstTileError = error.what();
      }
    } else if (!done && run->firstTileError.empty()) {
      run->firstTileError = "tile " + std::to_string(tile.zoom) + "/" + std::to_string(tile.x) + "/" +
                            std::to_string(tile.y) + " did not arrive";
    }
    if (!done) ++run->failedTiles;
    // tilesDone counts handled tiles, failed ones included: ten tiles with two failures end at 10
    // done and 2 failed.
    publish([done](OfflineDownloadProgress& p) {
      ++p.tilesDone;
      if (!done) ++p.failedTiles;
    });
    if (options_.onTileDone) options_.onTileDone(done);
    co_await flush(run, false);
  }
}

// Writes the gathered tiles while the batch is large enough, or whatever is there when all is
// true. With 50 tiles per transaction a batch of 49 waits and the next tile sets off the write.
// The condition is checked again after each write, since tiles may have gathered meanwhile.
QCoro::Task<> OfflineMapDownload::flush(std::shared_ptr<JobRun> run, bool all) {
  // One writer at a time; the others go on fetching meanwhile.
  while (!run->writing && !run->writeFailure && !run->batch.empty() &&
         (all || run->batch.size() >= options_.tilesPerTransaction)) {
    // Raised before the first co_await, so another worker that calls flush returns at once and
    // goes on fetching.
    run->writing = true;
    // Leaves an empty batch behind for tiles that arrive during the write.
    auto batch = std::exchange(run->batch, {});
    try {
      auto written =
          platform::runInBackground([writer = run->writer, batch = std::move(batch)] { writer->writeBatch(batch); });
      co_await std::move(written);
    } catch (...) {
      // The tiles of this batch are not tried again; the failure ends the loop and, through
      // runJob, the run.
      run->writeFailure = std::current_exception();
    }
    run->writing = false;
  }
}

}  // namespace orvane::map
