/*
 * Passes the sync service's snapshots to a single activity mirror, together with texts in the root
 * view's language. The service's listener and the registration both go through
 * mirrorSyncActivity(), which reads the snapshot and the texts anew each time.
 */
#include "home/status/sync_activity.h"

#include "common/state/background_work_centre.h"
#include "home/banners/home_banner_center.h"
#include "home/status/ports.h"
#include "l10n/generated/viviz_messages.h"
#include "user_data/sync/sync_activity_mirror.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

using Stage = user_data::OrvaneUserDataSyncStage;

// Falls back to the fixed texts both when the port's member is empty and when it returns no
// messages, so a sync can be shown before the first screen exists.
user_data::SyncActivityTexts syncActivityTexts() {
  const auto& appMessages = homeStatusRootPort.get().appMessages;
  const std::shared_ptr<const common::AppLocalizations> messages = appMessages ? appMessages() : nullptr;
  if (!messages) return user_data::fallbackSyncActivityTexts();
  const l10n::viviz::Messages texts(*messages);
  return {texts.bgworkAccountSync(),
          {{Stage::idle, texts.accountSyncIdle()},
           {Stage::uploading, texts.accountSyncUploading()},
           {Stage::downloadingPlans, texts.accountSyncDownloadingPlans()},
           {Stage::downloadingMarkers, texts.accountSyncDownloadingMarkers()},
           {Stage::downloadingUserData, texts.accountSyncDownloadingUserData()},
           {Stage::failed, texts.accountSyncFailed()}}};
}

// The callback lets the mirror take down the failed-sync banner; its id has to equal the one in
// syncFailedBanner().
user_data::SyncActivityMirror& syncActivityMirror() {
  // One for the process: its reporting flag spans the runs of the sync.
  static user_data::SyncActivityMirror mirror(common::BackgroundWorkCentre::instance(),
                                              [] { removeHomeBanner("sync_failed"); });
  return mirror;
}

}  // namespace

void mirrorSyncActivity() {
  syncActivityMirror().mirror(user_data::userDataSyncService().snapshot(), syncActivityTexts());
}

void registerSyncActivity() {
  // Start-up may run again in one process (tests); one listener is enough.
  static bool listening = false;
  if (!listening) {
    listening = true;
    // Released because the returned handle is a temporary, and the listening has to outlast this
    // statement.
    user_data::userDataSyncService().addListener(&mirrorSyncActivity).release();
  }
  // Runs on every call, also when the listener exists already, so a state reached before the
  // registration is shown too.
  mirrorSyncActivity();
}

}  // namespace orvane::home
