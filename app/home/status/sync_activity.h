#pragma once

namespace orvane::home {

// Shows the current state of the user-data sync in the background work
// centre (see user_data::SyncActivityMirror) with the texts of the root
// view's messages (homeStatusRootPort).
void mirrorSyncActivity();

// Makes the sync's runs show as background work: listens to the sync service
// for the life of the process and mirrors its state once now. Part of
// registerHomeModule().
void registerSyncActivity();

}  // namespace orvane::home
