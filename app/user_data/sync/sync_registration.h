#pragma once

namespace orvane::user_data {

// Gives the user-data sync service its hooks: the settings records follow
// the account, and a sync may start while the application is in the
// foreground or its state is not known yet. Opens nothing: the store opens
// on first use. Part of registerUserDataModule().
void registerSync();

}  // namespace orvane::user_data
