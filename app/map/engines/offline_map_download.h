#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/engines/core/offline_pack_job.h"
#include "map/engines/raster_tile_fetcher.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

enum class OfflineDownloadState { idle, running, finished, cancelled, failed };

// Where a download stands; published after every tile.
struct OfflineDownloadProgress {
  OfflineDownloadState state = OfflineDownloadState::idle;
  std::size_t jobsDone = 0;
  std::size_t jobsTotal = 0;
  std::size_t tilesDone = 0;  // stored, answered without content or given up
  std::size_t tilesTotal = 0;
  std::size_t failedTiles = 0;
  // Why the download stopped (a pack that could not be written).
  std::string error{};
  friend bool operator==(const OfflineDownloadProgress&, const OfflineDownloadProgress&) = default;
};

// Downloads the packs of a list of jobs, one job after the other, with a few
// tiles of a job in flight at once, in the job's tile order. Each pack is
// built aside and renamed into its store folder only when all its tiles were
// tried, so a cancelled or failed download leaves no half-written pack; the
// tiles a pack already held are kept and not fetched again. A pack whose
// tiles were all handled without a failure is marked complete. A tile the
// hosts answered without content is done with nothing written; a tile that
// does not arrive, or whose bytes are no image, is counted as failed and left
// out. UI loop; run() once.
class OfflineMapDownload {
 public:
  struct Options {
    int tilesInFlight = 8;
    std::size_t tilesPerTransaction = 64;
    RasterTileTiming timing{};
    // The folder of a layer id; by default "user_data"/"mbtiles"/safe name.
    std::function<std::filesystem::path(const std::string& layerId)> folderFor{};
    // Told after every tile: true when it was stored, was already in the
    // pack or was answered without content, false when it failed (an
    // OfflineDownloadController's onTileDone).
    std::function<void(bool ok)> onTileDone{};
    // Awaited before each tile is asked for (a hold while the network is
    // gone); a download cancelled meanwhile asks for no more tiles.
    std::function<QCoro::Task<>()> beforeTile{};
    // Told before a job's tiles are fetched (the outline of its pack).
    std::function<void(const OfflinePackJob& job)> onJobStart{};
  };

  explicit OfflineMapDownload(std::vector<OfflinePackJob> jobs, Options options);
  explicit OfflineMapDownload(std::vector<OfflinePackJob> jobs);
  ~OfflineMapDownload();
  OfflineMapDownload(const OfflineMapDownload&) = delete;
  OfflineMapDownload& operator=(const OfflineMapDownload&) = delete;

  // Runs every job; completes with the final progress (finished, cancelled
  // or failed). The object must outlive the task.
  QCoro::Task<OfflineDownloadProgress> run();
  // Stops after the tiles in flight; the current pack is discarded.
  void cancel();
  bool cancelRequested() const { return cancelled_; }

  platform::ValueNotifier<OfflineDownloadProgress>& progress() { return progress_; }
  // The path of the last pack file written; empty while none was.
  const std::string& lastPackPath() const { return lastPackPath_; }

 private:
  struct JobRun;
  QCoro::Task<> runJob(const OfflinePackJob& job);
  QCoro::Task<> fetchWorker(std::shared_ptr<JobRun> run);
  QCoro::Task<> flush(std::shared_ptr<JobRun> run, bool all);
  void publish(const std::function<void(OfflineDownloadProgress&)>& change);

  std::vector<OfflinePackJob> jobs_;
  Options options_;
  RasterTileFetcher fetcher_;
  bool cancelled_ = false;
  bool started_ = false;
  std::string lastPackPath_;
  platform::ValueNotifier<OfflineDownloadProgress> progress_{};
};

}  // namespace orvane::map
