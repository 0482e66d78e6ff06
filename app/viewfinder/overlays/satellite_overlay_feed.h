#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/date_time.h"

namespace orvane::viewfinder {

// The satellites the overlays show: how many element sets are loaded, when
// they were last refreshed and whether a refresh runs. Each refresh raises
// viewfinderSatelliteRevision. UI thread.
struct SatelliteOverlayState {
  std::size_t elementSets = 0;
  std::optional<std::int64_t> refreshedAtMs;
  bool running = false;
  bool watching = false;
};
SatelliteOverlayState& satelliteOverlayState();
void resetSatelliteOverlayForTesting();

// Reloads the overlays' element sets unless some are loaded and younger than
// 6 hours or a reload runs; a change of the selected satellites forgets the
// refresh time, so the next call reloads. A failure keeps the old sets; the
// task never fails.
QCoro::Task<> refreshSatelliteElements();

// Has the live satellite layer, when it exists, refresh its positions for `time`.
QCoro::Task<> refreshLiveSatellites(base::DateTime time);

}  // namespace orvane::viewfinder
