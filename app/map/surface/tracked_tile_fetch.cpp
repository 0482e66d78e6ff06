/*
 * Fetches tiles and, when one fails, schedules a delayed refresh of its whole source. Failure
 * counts and pending timers live in TileRetryState under the label, so the tiles of one source
 * share a single timer and a growing delay. A tile that arrives resets the count.
 */
#include "map/surface/tracked_tile_fetch.h"

#include <QTimer>
#include <cmath>
#include <memory>
#include <utility>

#include "map/engines/raster_tile_fetcher.h"
#include "map/state/home_map_camera.h"
#include "map/state/tile_retry_state.h"

namespace orvane::map {

namespace {

void scheduleRetry(const std::string& label) {
  TileRetryState& state = TileRetryState::instance();
  if (state.pendingRetries().contains(label)) return;
  const int attempts = state.failureCounts()[label];
  // With a count of 1 and a delay scale of 0.5, 4000 ms becomes 2000 ms.
  const auto delay = std::chrono::milliseconds(
      static_cast<std::int64_t>(std::llround(static_cast<double>(tileRetryDelay(attempts).count()) * state.delayScale())));
  auto timer = std::make_unique<QTimer>();
  timer->setSingleShot(true);
  timer->setInterval(delay);
  QObject::connect(timer.get(), &QTimer::timeout, [label] {
    TileRetryState& retries = TileRetryState::instance();
    // The timer is the one being fired: hand it to the loop to delete.
    if (auto found = retries.pendingRetries().find(label); found != retries.pendingRetries().end()) {
      // Erasing the entry alone would delete the timer inside its own timeout signal, so ownership
      // is released first.
      found->second.release()->deleteLater();
      retries.pendingRetries().erase(found);
    }
    // Counted per fired timer, not per failed tile: ten tiles failing together lengthen the next
    // delay by one step.
    ++retries.failureCounts()[label];
    if (retries.retryEnabled().value()) homeMapCamera().refreshTileSource(label);
  });
  timer->start();
  state.pendingRetries()[label] = std::move(timer);
}

}  // namespace

std::chrono::milliseconds tileRetryDelay(int attempts) {
  using std::chrono::milliseconds;
  switch (attempts) {
    case 0: return milliseconds(2000);
    case 1: return milliseconds(4000);
    case 2: return milliseconds(8000);
    default: return milliseconds(15000);
  }
}

QCoro::Task<std::optional<std::string>> fetchTrackedTile(std::string label, TileSourceDefinition source, int x, int y,
                                                         int zoom, bool useCache, std::string cacheLabel) {
  TileRetryState::instance().fetchedOverlayIds().insert(label);
  // Compared again after the await: if the count has changed by then, the missing tile is put down
  // to the network and no retry is scheduled.
  const int networkFailuresBefore = tileNetworkFailureCount();
  std::optional<std::string> bytes =
      co_await RasterTileFetcher::instance().fetchRasterTile(std::move(source), x, y, zoom, useCache, std::move(cacheLabel));
  TileRetryState& state = TileRetryState::instance();
  if (bytes) {
    state.failureCounts().erase(label);
  } else if (tileNetworkFailureCount() == networkFailuresBefore) {
    // With the network down a retry would fail as well.
    scheduleRetry(label);
  }
  co_return bytes;
}

}  // namespace orvane::map
