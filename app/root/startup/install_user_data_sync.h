#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::root {

// Gives the user-data sync service its hooks (a sync may start while the
// application is in the foreground or its state is not known yet) and the
// marker lookups the shared store. Opens nothing: the store opens on first use.
void installUserDataSync();

// Restores the stored session, waits for the marker datum migration started
// before it, then starts the sync service; runs on after the first frame has
// been asked for.
QCoro::Task<> restoreSessionAndStartSync(QCoro::Task<int> markerDatumMigration);

}  // namespace orvane::root
