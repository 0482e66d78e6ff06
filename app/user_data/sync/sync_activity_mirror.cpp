#include "user_data/sync/sync_activity_mirror.h"

#include <algorithm>

namespace orvane::user_data {
namespace {

using Stage = OrvaneUserDataSyncStage;

bool isActive(Stage stage) { return stage != Stage::idle && stage != Stage::failed; }

}  // namespace

SyncActivityTexts fallbackSyncActivityTexts() {
  return {"Account sync",
          {{Stage::idle, "Sync complete"},
           {Stage::uploading, "Syncing changes"},
           {Stage::downloadingPlans, "Syncing plans"},
           {Stage::downloadingMarkers, "Syncing markers"},
           {Stage::downloadingUserData, "Syncing user data"},
           {Stage::failed, "Sync failed"}}};
}

SyncActivityMirror::SyncActivityMirror(common::BackgroundWorkCentre& centre,
                                       std::function<void()> clearSyncFailedBanner)
    : centre_(centre), clearSyncFailedBanner_(std::move(clearSyncFailedBanner)) {}

void SyncActivityMirror::mirror(const UserDataSyncSnapshot& snapshot, const SyncActivityTexts& texts) {
  const Stage stage = snapshot.stage;
  if (stage == Stage::idle && clearSyncFailedBanner_) clearSyncFailedBanner_();
  std::optional<double> progress;
  if (snapshot.total && *snapshot.total >= 1) {
    progress = std::clamp(static_cast<double>(snapshot.done) / static_cast<double>(*snapshot.total), 0.0, 1.0);
  }
  const auto found = texts.stages.find(stage);
  const std::string text = found != texts.stages.end() ? found->second : fallbackSyncActivityTexts().stages.at(stage);
  if (isActive(stage)) {
    if (reporting_) {
      common::updateActivity(centre_, kUserDataSyncActivityId, !progress.has_value(), text, progress);
    } else if (snapshot.fullDownload) {
      reporting_ = true;
      common::startActivity(centre_, common::BackgroundWorkGroup::account, kUserDataSyncActivityId,
                            common::BackgroundWorkPriority::user, texts.title, text, progress);
    }
    return;
  }
  if (!reporting_) return;
  reporting_ = false;
  if (stage == Stage::failed) {
    common::markActivityFailed(centre_, kUserDataSyncActivityId, "Account sync failed", text);
  } else {
    common::markActivityComplete(centre_, kUserDataSyncActivityId, text);
  }
}

}  // namespace orvane::user_data
