#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::root {

// Gives the start-up banners their retry of a failed sync. The service's own
// hooks are the user data module's, the markers' model lookups the
// viewfinder module's.
void installUserDataSync();

// Restores the stored session, waits for the marker datum migration started
// before it, then starts the sync service; runs on after the first frame has
// been asked for.
QCoro::Task<> restoreSessionAndStartSync(QCoro::Task<int> markerDatumMigration);

}  // namespace orvane::root
