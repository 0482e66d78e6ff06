#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/completer.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "user_data/offline_regions/core/area_frame_geometry.h"
#include "user_data/offline_regions/core/offline_download_estimate.h"
#include "user_data/offline_regions/core/offline_flow_step.h"
#include "user_data/offline_regions/core/offline_region.h"

namespace orvane::user_data {

// The process-wide state of the offline flow: its step, the confirmed area,
// the area frame's values and hooks, the download chip and the control flags
// of the running download. Created on first use, kept for the process; UI loop.
class OfflineFlowState {
 public:
  static OfflineFlowState& instance();
  OfflineFlowState() = default;
  OfflineFlowState(const OfflineFlowState&) = delete;
  OfflineFlowState& operator=(const OfflineFlowState&) = delete;

  platform::ValueNotifier<OfflineFlowStep> offlineFlowStep{OfflineFlowStep::none};
  platform::ValueNotifier<std::optional<OfflineRegion>> offlineSelectedRegion{};

  // The area frame (its master value is the region; the rectangle follows it).
  platform::ValueNotifier<std::optional<OfflineRegion>> areaFrameRegion{};
  platform::ValueNotifier<std::optional<FrameRect>> areaFrameRect{};
  platform::ValueNotifier<bool> areaFrameOffScreen{false};
  platform::ValueNotifier<bool> buildingAreaFrameActive{false};
  // Filled by the mounted frame with its reset and fit operations.
  std::function<QCoro::Task<>()> areaFrameResetHook{};
  std::function<QCoro::Task<>(OfflineRegion)> areaFrameFitHook{};

  platform::ValueNotifier<bool> offlineDownloadChipVisible{false};
  // The toggles of the last summary view; never stored.
  std::optional<OfflineContentSelection> lastContentSelection{};
  // The next sheet created plays its slide-in.
  bool slideInOnNextOpen = false;

  // Download control, shared with the download run.
  platform::ValueNotifier<bool> offlineDownloadPaused{false};
  bool offlineStopRequested = false;
  // The one-shot signal a paused download waits on before its next tile.
  std::optional<platform::Completer<void>> offlineResumeSignal{};

  // Set while the running download holds because the device has no network:
  // it neither asks for nor gives up on items then, and goes on by itself
  // when the connection is back.
  platform::ValueNotifier<bool> offlineDownloadWaitingForNetwork{false};
  // Completes once the device reports a network connection (at once when it
  // does) or a stop was asked for; meanwhile the flag above is set. Each item
  // fetch of the running download awaits it.
  QCoro::Task<> awaitNetwork();
  // Wakes every awaitNetwork (the connection came back, or a stop).
  void wakeNetworkWaiters();

  // The HTTP clients the running download's pack jobs fetch with, each as the
  // action that closes it (its pending requests then fail).
  int addDownloadClient(std::function<void()> close);
  void removeDownloadClient(int id);
  // Closes every client of a copy of the set.
  void closeDownloadClients();

  // The running download: set while one runs; its waiters are woken when it ends.
  bool offlineDownloadInFlight() const { return inFlight_; }
  void beginDownloadInFlight();
  void endDownloadInFlight();
  // Completes when no download runs (at once when none does).
  QCoro::Task<> awaitDownloadEnded();

  // Fires the resume signal when paused: clears the paused flag, takes the
  // signal and completes it unless it has fired.
  void resumeOfflineDownload();

  // Forgets everything (tests of the process-wide instance).
  void resetForTesting();

 private:
  std::map<int, std::function<void()>> clients_;
  int nextClient_ = 0;
  bool inFlight_ = false;
  std::vector<platform::Completer<void>> inFlightWaiters_;
  std::vector<platform::Completer<void>> networkWaiters_;
  platform::ListenerHandle onlineListener_;
};

// The coalesced coverage refreshes: at most one of a kind runs, and requests
// during a run cause exactly one more run. `refresh` is the refresh operation;
// its failure clears the running mark and is passed on.
class CoalescedRefresh {
 public:
  explicit CoalescedRefresh(std::function<QCoro::Task<>()> refresh) : refresh_(std::move(refresh)) {}
  QCoro::Task<> run();
  bool running() const { return running_; }

 private:
  std::function<QCoro::Task<>()> refresh_;
  bool running_ = false;
  bool pending_ = false;
};

}  // namespace orvane::user_data
