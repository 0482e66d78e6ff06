#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

namespace orvane::user_data {

// Restores the stored session and calls `sessionRestored`, waits for the
// marker datum migration started before it, then starts the sync service;
// the marker overrides follow the account from then on. Runs on after the
// first frame has been asked for.
QCoro::Task<> restoreSessionAndStartSync(QCoro::Task<int> markerDatumMigration, std::function<void()> sessionRestored);

}  // namespace orvane::user_data
