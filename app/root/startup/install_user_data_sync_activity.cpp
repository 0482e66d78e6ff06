/*
 * Carries the state of the user-data sync into the background work centre. Installing registers
 * one listener on the sync service and then mirrors once by hand; each later notification takes a
 * fresh snapshot and fresh texts and hands both to the one mirror object. The texts come from the
 * root navigator's messages, or from the fallback texts while there are none.
 */
#include "root/startup/install_user_data_sync_activity.h"

#include "common/state/background_work_centre.h"
#include "home/banners/home_banner_center.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/navigator.h"
#include "root/app_root.h"
#include "user_data/sync/sync_activity_mirror.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

using Stage = user_data::OrvaneUserDataSyncStage;

// Built anew for each mirroring, so the wording follows the messages the root navigator has at
// that moment.
user_data::SyncActivityTexts syncActivityTexts() {
  const std::shared_ptr<const common::AppLocalizations> messages = rootAppMessages();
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

user_data::SyncActivityMirror& syncActivityMirror() {
  // One for the process: its reporting flag spans the runs of the sync.
  static user_data::SyncActivityMirror mirror(common::BackgroundWorkCentre::instance(),
                                              [] { home::removeHomeBanner("sync_failed"); });
  return mirror;
}

}  // namespace

std::shared_ptr<const common::AppLocalizations> rootAppMessages() {
  AppRoot* root = AppRoot::current();
  // A missing root and a navigator without a localization scope both count as "no messages", so
  // callers have to test for null.
  if (root == nullptr || common::LocalizationScope::nearest(&root->navigator()) == nullptr) return nullptr;
  return common::appMessagesOf(&root->navigator());
}

void mirrorSyncActivity() {
  syncActivityMirror().mirror(user_data::userDataSyncService().snapshot(), syncActivityTexts());
}

void installUserDataSyncActivity() {
  // Start-up may run again in one process (tests); one listener is enough.
  static bool listening = false;
  if (!listening) {
    listening = true;
    // The handle is released rather than kept, which leaves the listener in place for the life of
    // the process.
    user_data::userDataSyncService().addListener(&mirrorSyncActivity).release();
  }
  // The listener hears only later changes, so the state already reached is mirrored here, on a
  // repeated install too.
  mirrorSyncActivity();
}

}  // namespace orvane::root
