#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>

#include "base/date_time.h"
#include "platform/core/value_notifier.h"
#include "viewfinder/overlays/core/aurora_overlay_cells.h"

namespace orvane::viewfinder {

// The aurora the overlays draw: the cache of reduced grids by place and
// time, whether a fetch runs, and a counter raised whenever the current entry
// changes. UI thread.
struct AuroraOverlayState {
  AuroraOverlayCache cache;
  bool fetching = false;
  platform::ValueNotifier<int> revision{0};
  std::function<std::int64_t()> clock = [] { return base::DateTime::now().millisecondsSinceEpoch(); };
};
AuroraOverlayState& auroraOverlayState();
void resetAuroraOverlayForTesting();

// Makes the aurora of (latitude, longitude) at `time` current: from the
// cache when it holds the key (a live entry only while at most 15 minutes
// old), else by fetching the nowcast (within 45 minutes of now) or the
// forecast of the time, at most one fetch at a time. A failure only ends the
// fetch; the task never fails.
QCoro::Task<> refreshAuroraOverlay(base::DateTime time, double latitude, double longitude);

}  // namespace orvane::viewfinder
