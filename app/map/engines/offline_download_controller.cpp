/*
 * Turns a stream of finished items into a throttled series of job values on a notifier. Each item
 * either publishes at once or arms a single-shot timer for the rest of the interval, so a burst
 * ends in one publication with the latest counts. Each publication also records a sample, and the
 * oldest and newest samples give the time left. The three stopping methods differ only in what
 * they leave in the notifier.
 */
#include "map/engines/offline_download_controller.h"

#include <QTimer>

#include <cmath>

namespace orvane::map {
namespace {

std::int64_t steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

platform::ValueNotifier<std::optional<OfflineDownloadJob>>& offlineDownloadJob() {
  static platform::ValueNotifier<std::optional<OfflineDownloadJob>> job{std::nullopt};
  return job;
}

// Members initialise in the order of their declaration, so clock_ is ready when startMs_ reads it.
// The target is held by reference and must outlive the controller.
OfflineDownloadController::OfflineDownloadController(std::chrono::system_clock::time_point startedAt,
                                                     std::int64_t total,
                                                     platform::ValueNotifier<std::optional<OfflineDownloadJob>>& target,
                                                     Clock clock)
    : target_(target),
      clock_(clock ? std::move(clock) : Clock(steadyMilliseconds)),
      startedAt_(startedAt),
      startMs_(clock_()),
      total_(total),
      timer_(std::make_unique<QTimer>()) {
  timer_->setSingleShot(true);
  // Capturing this is sound because the controller owns the timer, and the connection ends with
  // it.
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { publishProgress(); });
}

// Defined here because the header only declares QTimer, and unique_ptr needs the full type to
// delete it.
OfflineDownloadController::~OfflineDownloadController() = default;

std::int64_t OfflineDownloadController::elapsedMs() const { return clock_() - startMs_; }

bool OfflineDownloadController::publicationPending() const { return timer_->isActive(); }

void OfflineDownloadController::cancelTimer() { timer_->stop(); }

void OfflineDownloadController::onTileDone(bool ok) {
  ++done_;
  if (!ok) ++failed_;
  if (stopped_) return;
  const std::int64_t now = elapsedMs();
  // A negative lastPublishMs_ means nothing was published yet, so the first item shows at once.
  if (lastPublishMs_ < 0 || now - lastPublishMs_ >= kPublishIntervalMs) {
    publishProgress();
  } else if (!timer_->isActive()) {
    // With the last publication at 1000 ms and an item at 1030 ms the timer runs for 70 ms.
    // Further items do not restart it, or steady progress could put the publication off for ever.
    timer_->start(static_cast<int>(kPublishIntervalMs - (now - lastPublishMs_)));
  }
}

void OfflineDownloadController::publishProgress() {
  cancelTimer();
  if (stopped_) return;
  const std::int64_t now = elapsedMs();
  lastPublishMs_ = now;
  sampleTimes_.push_back(now);
  sampleDone_.push_back(done_);
  // At least two samples stay, however old, so that an estimate is still possible after a long
  // pause.
  while (sampleTimes_.size() >= 3 && now - sampleTimes_.front() > kSampleWindowMs) {
    sampleTimes_.erase(sampleTimes_.begin());
    sampleDone_.erase(sampleDone_.begin());
  }
  std::optional<std::int64_t> remaining;
  if (sampleTimes_.size() >= 2 && done_ < total_) {
    const std::int64_t doneSpan = sampleDone_.back() - sampleDone_.front();
    const std::int64_t timeSpan = sampleTimes_.back() - sampleTimes_.front();
    if (doneSpan >= 1 && timeSpan >= 1) {
      // With samples of 10 items at 1000 ms and 40 at 4000 ms, and 100 in total, 3000 x 60 / 30
      // gives 6000 ms left. Without progress between the samples there is no estimate, which also
      // avoids a division by zero.
      remaining = std::llround(static_cast<double>(timeSpan) * static_cast<double>(total_ - done_) /
                               static_cast<double>(doneSpan));
    }
  }
  target_.setValue(OfflineDownloadJob{.done = done_,
                                      .total = total_,
                                      .failed = failed_,
                                      .startedAt = startedAt_,
                                      .endStatus = std::nullopt,
                                      .phase = phase_,
                                      .remainingMs = remaining});
}

void OfflineDownloadController::flushProgress() {
  if (timer_->isActive()) publishProgress();
}

void OfflineDownloadController::stopProgress() {
  cancelTimer();
  stopped_ = true;
}

void OfflineDownloadController::stopAndClearProgress() {
  stopProgress();
  target_.setValue(std::nullopt);
}

void OfflineDownloadController::finishProgress(std::string endStatus) {
  // Stopping first keeps a pending timer from replacing the final value.
  stopProgress();
  target_.setValue(OfflineDownloadJob{.done = done_,
                                      .total = total_,
                                      .failed = failed_,
                                      .startedAt = startedAt_,
                                      .endStatus = std::move(endStatus),
                                      .phase = std::nullopt,
                                      .remainingMs = std::nullopt});
}

}  // namespace orvane::map
