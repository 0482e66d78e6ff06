/*
 * Counts tile errors until a first success settles the state: ready then ignores further results
 * until reset(), while failed can still turn ready. The fifth error leaves it loading, the sixth
 * makes it failed.
 */
#include "map/surface/raster_load_tracker.h"

namespace orvane::map {

void RasterLoadTracker::reset() {
  ++generation_;
  errorCount_ = 0;
  state_ = HomeRasterLoadState::loading;
  listeners_.notify();
}

void RasterLoadTracker::onTileLoaded() {
  if (state_ == HomeRasterLoadState::ready) return;
  state_ = HomeRasterLoadState::ready;
  listeners_.notify();
}

void RasterLoadTracker::onTileError() {
  if (state_ == HomeRasterLoadState::ready) return;
  ++errorCount_;
  if (errorCount_ >= kFailureThreshold && state_ != HomeRasterLoadState::failed) {
    state_ = HomeRasterLoadState::failed;
    listeners_.notify();
  }
}

}  // namespace orvane::map
