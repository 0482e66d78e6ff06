#pragma once

#include <functional>
#include <map>
#include <string>

#include "common/state/background_work_centre.h"
#include "user_data/sync/user_data_sync_snapshot.h"

namespace orvane::user_data {

// The id of the sync's activity in the background work centre.
inline constexpr const char* kUserDataSyncActivityId = "user-data-sync";

// The texts of the sync's activity: its title and one text per stage.
struct SyncActivityTexts {
  std::string title;
  std::map<OrvaneUserDataSyncStage, std::string> stages;
};

// The fixed English texts used before the first screen gives the messages.
SyncActivityTexts fallbackSyncActivityTexts();

// Shows a sync run of the user's data as the activity "user-data-sync": it
// starts it at the first active stage of a run that asks to be shown (the
// snapshot's full-download flag), updates it through the later stages and
// ends it at the next idle (complete) or failed stage. A run nobody asked to
// see stays silent. The idle stage also clears the "sync failed" banner.
class SyncActivityMirror {
 public:
  SyncActivityMirror(common::BackgroundWorkCentre& centre, std::function<void()> clearSyncFailedBanner);

  void mirror(const UserDataSyncSnapshot& snapshot, const SyncActivityTexts& texts);
  // Whether it started the activity and has not ended it yet.
  bool reporting() const { return reporting_; }

 private:
  common::BackgroundWorkCentre& centre_;
  std::function<void()> clearSyncFailedBanner_;
  bool reporting_ = false;
};

}  // namespace orvane::user_data
