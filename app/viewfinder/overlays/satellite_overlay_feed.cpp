/*
 * Keeps the satellite element sets loaded and passes live position requests on to the port. A
 * reload is skipped while the sets are fresh or another reload runs; success stores the count and
 * time and then raises the shared satellite revision. Live positions use none of this state.
 */
#include "viewfinder/overlays/satellite_overlay_feed.h"

#include <exception>

#include "platform/core/log.h"
#include "viewfinder/overlays/ports.h"
#include "viewfinder/overlays/viewfinder_satellite_revision.h"

namespace orvane::viewfinder {
namespace {

// An age of exactly 6 hours (21,600,000 ms) already counts as stale, since the test is "less
// than".
constexpr std::int64_t kElementsFreshMs = 6LL * 3600 * 1000;

}  // namespace

SatelliteOverlayState& satelliteOverlayState() {
  static SatelliteOverlayState* state = new SatelliteOverlayState();
  return *state;
}

void resetSatelliteOverlayForTesting() {
  SatelliteOverlayState& state = satelliteOverlayState();
  state.elementSets = 0;
  state.refreshedAtMs.reset();
  state.running = false;
  state.watching = false;
}

QCoro::Task<> refreshSatelliteElements() {
  SatelliteOverlayState& state = satelliteOverlayState();
  const ArOverlayFeedsPort& port = arOverlayFeedsPort.get();
  if (!state.watching && port.watchSelection) {
    state.watching = true;
    // Only the time is forgotten; the count stays until a reload replaces it.
    port.watchSelection([] { satelliteOverlayState().refreshedAtMs.reset(); });
  }
  const std::int64_t now = base::DateTime::now().millisecondsSinceEpoch();
  // A reload that returned zero sets does not count as fresh, so the next call tries again despite
  // the stored time.
  if (state.elementSets > 0 && state.refreshedAtMs && now - *state.refreshedAtMs < kElementsFreshMs) co_return;
  if (state.running || !port.reloadSatelliteElements) co_return;
  // Set before suspending, so calls made during the reload return at the check above.
  state.running = true;
  try {
    state.elementSets = co_await port.reloadSatelliteElements();
    state.refreshedAtMs = base::DateTime::now().millisecondsSinceEpoch();
    viewfinderSatelliteRevision().setValue(viewfinderSatelliteRevision().value() + 1);
  } catch (const std::exception& error) {
    platform::logLine(std::string("satellite overlay: element sets failed: ") + error.what());
  }
  state.running = false;
}

QCoro::Task<> refreshLiveSatellites(base::DateTime time) {
  const ArOverlayFeedsPort& port = arOverlayFeedsPort.get();
  if (!port.refreshLiveSatellites) co_return;
  try {
    co_await port.refreshLiveSatellites(time);
  } catch (const std::exception& error) {
    platform::logLine(std::string("satellite overlay: live positions failed: ") + error.what());
  }
}

}  // namespace orvane::viewfinder
