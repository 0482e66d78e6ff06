#pragma once

#include <memory>

#include "common/l10n/message_lookup.h"

namespace orvane::root {

// The application's messages for the root navigator, or none before the
// first screen.
std::shared_ptr<const common::AppLocalizations> rootAppMessages();

// Shows the current state of the user-data sync in the background work
// centre (see user_data::SyncActivityMirror) with the texts of the messages.
void mirrorSyncActivity();

// Makes the sync's runs show as background work: listens to the sync service
// for the life of the process and mirrors its state once now.
void installUserDataSyncActivity();

}  // namespace orvane::root
