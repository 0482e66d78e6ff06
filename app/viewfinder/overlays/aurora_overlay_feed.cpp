/*
 * Keeps one process-wide aurora state and refreshes it for a time and place. A refresh builds a
 * cache key and serves a usable entry from the cache; otherwise it awaits a nowcast or forecast
 * grid, reduces it and stores it under that key. The revision is raised after the cache changes,
 * so listeners read the new entry.
 */
#include "viewfinder/overlays/aurora_overlay_feed.h"

#include <exception>

#include "platform/core/log.h"
#include "viewfinder/sky/core/aurora_curtains.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::viewfinder {
namespace {

void bump(AuroraOverlayState& state) { state.revision.setValue(state.revision.value() + 1); }

}  // namespace

AuroraOverlayState& auroraOverlayState() {
  static AuroraOverlayState* state = new AuroraOverlayState();
  return *state;
}

void resetAuroraOverlayForTesting() {
  AuroraOverlayState& state = auroraOverlayState();
  state.cache = {};
  state.fetching = false;
  state.clock = [] { return base::DateTime::now().millisecondsSinceEpoch(); };
}

QCoro::Task<> refreshAuroraOverlay(base::DateTime time, double latitude, double longitude) {
  AuroraOverlayState& state = auroraOverlayState();
  const std::int64_t now = state.clock();
  const bool live = isLiveAuroraTime(time.millisecondsSinceEpoch(), now);
  const std::string key = auroraCacheKey(time, live, latitude, longitude);
  if (const AuroraOverlayData* entry = state.cache.find(key); entry && auroraEntryServes(*entry, live, now)) {
    // Asking again for the entry that is already current leaves the revision alone.
    if (state.cache.currentKey() != key) {
      state.cache.makeCurrent(key);
      bump(state);
    }
    co_return;
  }
  const ArOverlayAuroraFeedPort& port = arOverlayAuroraFeedPort.get();
  if (state.fetching || (live ? !port.fetchAuroraNowcast : !port.fetchAuroraForecast)) co_return;
  // Set before the first co_await, since other calls can run during the suspension and must find
  // it true.
  state.fetching = true;
  try {
    std::optional<std::vector<common::AuroraGridPoint>> grid;
    if (live) {
      grid = co_await port.fetchAuroraNowcast();
    } else {
      grid = co_await port.fetchAuroraForecast(time);
    }
    if (grid) {
      // The clock is read again after the wait, so the entry's age excludes the fetch time.
      state.cache.store(key, {.cells = reduceAuroraGrid(*grid, latitude, longitude), .madeAtMs = state.clock()});
      bump(state);
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("aurora overlay: fetch failed: ") + error.what());
  }
  state.fetching = false;
}

}  // namespace orvane::viewfinder
