#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "map/engines/core/offline_download_job.h"
#include "platform/core/value_notifier.h"

class QTimer;

namespace orvane::map {

// The progress of the running offline download, null when none is shown; the
// downloading view and the download chip follow it. UI loop.
platform::ValueNotifier<std::optional<OfflineDownloadJob>>& offlineDownloadJob();

// Counts the finished and failed items of one offline download run, estimates
// the time left from the last 6 s of progress and publishes a job value at
// most every 100 ms. Made at the start of a run and dropped at its end; after
// a stop it never publishes again. UI loop.
class OfflineDownloadController {
 public:
  // Monotonic milliseconds; tests pass their own.
  using Clock = std::function<std::int64_t()>;
  static constexpr std::int64_t kPublishIntervalMs = 100;
  static constexpr std::int64_t kSampleWindowMs = 6000;

  OfflineDownloadController(std::chrono::system_clock::time_point startedAt, std::int64_t total,
                            platform::ValueNotifier<std::optional<OfflineDownloadJob>>& target = offlineDownloadJob(),
                            Clock clock = {});
  ~OfflineDownloadController();
  OfflineDownloadController(const OfflineDownloadController&) = delete;
  OfflineDownloadController& operator=(const OfflineDownloadController&) = delete;

  // The stage the run starts (markers, elevation, lightPollution, then maps).
  void setPhase(OfflineDownloadPhase phase) { phase_ = phase; }
  // One item done; `ok` false counts it failed too.
  void onTileDone(bool ok = true);
  // Publishes now (the pending timer is cancelled).
  void publishProgress();
  // Publishes now when a publication is pending.
  void flushProgress();
  // Counts go on, but nothing is published any more.
  void stopProgress();
  // Stops and takes the progress away (cancellation, lost network).
  void stopAndClearProgress();
  // Stops and publishes the last value with its end status and no phase or estimate.
  void finishProgress(std::string endStatus);

  std::int64_t done() const { return done_; }
  std::int64_t failed() const { return failed_; }
  std::int64_t total() const { return total_; }
  bool stopped() const { return stopped_; }
  bool publicationPending() const;

 private:
  std::int64_t elapsedMs() const;
  void cancelTimer();

  platform::ValueNotifier<std::optional<OfflineDownloadJob>>& target_;
  Clock clock_;
  std::chrono::system_clock::time_point startedAt_;
  std::int64_t startMs_ = 0;
  std::int64_t total_ = 0;
  std::int64_t done_ = 0;
  std::int64_t failed_ = 0;
  std::optional<OfflineDownloadPhase> phase_;
  std::vector<std::int64_t> sampleTimes_;
  std::vector<std::int64_t> sampleDone_;
  std::int64_t lastPublishMs_ = -1;
  std::unique_ptr<QTimer> timer_;
  bool stopped_ = false;
};

}  // namespace orvane::map
