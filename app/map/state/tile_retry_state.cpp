/*
 * Keeps one retry record for the process, created on first use and never destroyed, so the timers
 * it holds outlive static destruction at exit.
 */
#include "map/state/tile_retry_state.h"

#include <QTimer>

namespace orvane::map {

TileRetryState& TileRetryState::instance() {
  static auto* state = new TileRetryState();
  return *state;
}

TileRetryState::TileRetryState() = default;
TileRetryState::~TileRetryState() = default;

void TileRetryState::cancelRetries() {
  for (auto& [id, timer] : pendingRetries_) {
    if (timer) timer->stop();
  }
  pendingRetries_.clear();
  failureCounts_.clear();
}

}  // namespace orvane::map
