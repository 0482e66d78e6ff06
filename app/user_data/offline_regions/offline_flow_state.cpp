/*
 * Holds the offline flow's shared state and lets coroutines wait on it. A waiting task leaves a
 * completer in a list and suspends; the matching end or wake call empties the list first and then
 * completes what it held. A stop frees the network waiters only when its flag is set before they
 * are woken.
 */
#include "user_data/offline_regions/offline_flow_state.h"

#include <utility>

#include "common/net/online_flag.h"
#include "platform/core/async.h"

namespace orvane::user_data {

OfflineFlowState& OfflineFlowState::instance() {
  static OfflineFlowState state;
  return state;
}

int OfflineFlowState::addDownloadClient(std::function<void()> close) {
  const int id = ++nextClient_;
  clients_[id] = std::move(close);
  return id;
}

void OfflineFlowState::removeDownloadClient(int id) { clients_.erase(id); }

void OfflineFlowState::closeDownloadClients() {
  // The walk uses a copy because a close action may lead to removeDownloadClient, which would
  // erase from the map being walked.
  const auto copy = clients_;
  for (const auto& [id, close] : copy) {
    if (close) close();
  }
}

void OfflineFlowState::beginDownloadInFlight() { inFlight_ = true; }

void OfflineFlowState::endDownloadInFlight() {
  inFlight_ = false;
  for (const platform::Completer<void>& waiter : std::exchange(inFlightWaiters_, {})) waiter.complete();
}

QCoro::Task<> OfflineFlowState::awaitDownloadEnded() {
  if (!inFlight_) co_return;
  platform::Completer<void> ended;
  inFlightWaiters_.push_back(ended);
  co_await ended;
}

QCoro::Task<> OfflineFlowState::awaitNetwork() {
  // Tested again after each wake: if the connection has dropped once more by then, the task queues
  // a new completer and keeps waiting.
  while (!common::onlineFlag().value() && !offlineStopRequested) {
    // Installed once; the state lives for the process.
    if (!onlineListener_.active()) {
      onlineListener_ = common::onlineFlag().addListener([this] {
        if (common::onlineFlag().value()) wakeNetworkWaiters();
      });
    }
    offlineDownloadWaitingForNetwork.setValue(true);
    platform::Completer<void> back;
    networkWaiters_.push_back(back);
    co_await back;
  }
}

void OfflineFlowState::wakeNetworkWaiters() {
  offlineDownloadWaitingForNetwork.setValue(false);
  for (const platform::Completer<void>& waiter : std::exchange(networkWaiters_, {})) waiter.complete();
}

void OfflineFlowState::resumeOfflineDownload() {
  if (!offlineDownloadPaused.value()) return;
  offlineDownloadPaused.setValue(false);
  // Taken out of the member before it completes, so a new signal stored by the resumed task is not
  // wiped.
  std::optional<platform::Completer<void>> signal = std::exchange(offlineResumeSignal, std::nullopt);
  if (signal && !signal->isCompleted()) signal->complete();
}

void OfflineFlowState::resetForTesting() {
  offlineFlowStep.setValue(OfflineFlowStep::none);
  offlineSelectedRegion.setValue(std::nullopt);
  areaFrameRegion.setValue(std::nullopt);
  areaFrameRect.setValue(std::nullopt);
  areaFrameOffScreen.setValue(false);
  buildingAreaFrameActive.setValue(false);
  areaFrameResetHook = {};
  areaFrameFitHook = {};
  offlineDownloadChipVisible.setValue(false);
  lastContentSelection.reset();
  slideInOnNextOpen = false;
  offlineDownloadPaused.setValue(false);
  offlineStopRequested = false;
  offlineResumeSignal.reset();
  wakeNetworkWaiters();
  clients_.clear();
  endDownloadInFlight();
}

QCoro::Task<> CoalescedRefresh::run() {
  if (running_) {
    // The caller turned away here finishes at once, before the run that covers its request.
    pending_ = true;
    co_return;
  }
  running_ = true;
  try {
    co_await refresh_();
  } catch (...) {
    running_ = false;
    throw;
  }
  running_ = false;
  if (pending_) {
    pending_ = false;
    // Started only after the running mark is cleared, or this run would just set the pending mark
    // again. The present caller does not wait for it.
    platform::runDetached(run());
  }
}

}  // namespace orvane::user_data
