/*
 * Steers a running download from outside through the shared OfflineFlowState, and turns its job
 * into text for display. Stopping and pausing set flags and wake or close what the run may be
 * waiting on; the run itself notices them between items and ends on its own.
 * awaitOfflineDownloadStopped() also waits for that end. The label functions read the state and
 * change nothing.
 */
#include "user_data/offline_regions/ui/offline_download_control.h"

#include <QWidget>
#include <chrono>

#include "base/duration.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "map/engines/offline_download_controller.h"
#include "user_data/offline_regions/core/offline_progress_text.h"
#include "user_data/offline_regions/offline_flow_state.h"

namespace orvane::user_data {

void stopOfflineDownload() {
  const std::optional<map::OfflineDownloadJob>& job = map::offlineDownloadJob().value();
  if (!job || job->complete()) return;
  OfflineFlowState& state = OfflineFlowState::instance();
  // The flag comes first: a run woken from a pause or a network wait tests it straight away, and
  // would carry on with the next item if it were still false.
  state.offlineStopRequested = true;
  state.resumeOfflineDownload();
  state.wakeNetworkWaiters();
  state.closeDownloadClients();
}

void pauseOfflineDownload() {
  const std::optional<map::OfflineDownloadJob>& job = map::offlineDownloadJob().value();
  OfflineFlowState& state = OfflineFlowState::instance();
  if (!job || job->complete() || state.offlineDownloadPaused.value()) return;
  // The signal exists before the value changes, so whoever sees the pause finds something to wait
  // on.
  if (!state.offlineResumeSignal) state.offlineResumeSignal = platform::Completer<void>();
  state.offlineDownloadPaused.setValue(true);
}

QCoro::Task<> awaitOfflineDownloadStopped() {
  OfflineFlowState& state = OfflineFlowState::instance();
  // This tests the in-flight mark, not the job, so it also stops a run that is still collecting
  // its packs and has not yet published its job.
  if (!state.offlineDownloadInFlight()) co_return;
  state.offlineStopRequested = true;
  state.resumeOfflineDownload();
  state.wakeNetworkWaiters();
  state.closeDownloadClients();
  co_await state.awaitDownloadEnded();
}

std::optional<QString> offlinePhaseLabel(const QWidget* context, std::optional<map::OfflineDownloadPhase> phase) {
  if (!phase) return std::nullopt;
  switch (*phase) {
    case map::OfflineDownloadPhase::markers: return common::viewMessage(context, "text_markers");
    case map::OfflineDownloadPhase::elevation: return common::viewMessage(context, "text_elevation");
    case map::OfflineDownloadPhase::lightPollution: return common::viewMessage(context, "text_light_pollution");
    case map::OfflineDownloadPhase::maps: return common::viewMessage(context, "hmprefs_offline_phase_maps");
  }
  return std::nullopt;
}

QString offlineProgressLabel(const QWidget* context, const map::OfflineDownloadJob& job) {
  QString text = common::viewMessage(context, "hmprefs_offline_map_downloading",
                                     {{"done", job.done}, {"total", job.total}, {"failed", job.failed}});
  if (const std::optional<QString> phase = offlinePhaseLabel(context, job.phase)) text = *phase + " · " + text;
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now() - job.startedAt);
  // Held for the network, the run makes no progress to tell a time from.
  if (OfflineFlowState::instance().offlineDownloadWaitingForNetwork.value()) return text;
  if (const auto remaining = remainingDownloadTime(job.done, job.total, job.remainingMs, elapsed.count())) {
    const base::Duration duration = base::Duration::milliseconds(*remaining);
    // 3600000 ms is one hour: 3599999 left gives true, exactly one hour gives false.
    const bool underAnHour = *remaining < 3600000;
    text += " · " + QString::fromStdString(common::formatCompactDuration(
                        duration, common::appMessagesOf(context)->localeName(), underAnHour));
  }
  return text;
}

}  // namespace orvane::user_data
