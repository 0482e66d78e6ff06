#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::map {

// Where Google tiles cannot be reached in mainland China, the Google base
// style gives way to the matching AMap style: AMap hybrid for the satellite
// and hybrid types, AMap standard for the others. The Chinese providers are
// switched on and the target style enabled on AMap's layers first; the style
// is applied only when the engine, the base style and the map type are still
// those it started from, the map's last centre (without one, the device
// zone) is in China and Google is still flagged unreachable. Failures pass
// to the caller; the busy flag is cleared either way. UI thread.
QCoro::Task<> switchGoogleToChinaTiles();
bool chinaTileSwitchRunning();

// Starts the switch when the map calls for it: Google tiles flagged
// unreachable, no switch running, the Google engine with a Google base
// style, the map's last centre (or the device zone) in China. Failures
// are logged.
void switchGoogleToChinaTilesWhenWanted();

}  // namespace orvane::map
