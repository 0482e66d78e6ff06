/*
 * Reads stored tiles and queues freshly shown ones for writing. A captured tile enters one
 * process-wide queue, and a detached writer takes tiles out oldest first and hands each to its
 * store. Queue and writer share plain state without a lock, so calls belong on one thread, and the
 * queue may change whenever the writer is suspended.
 */
#include "map/engines/offline_tile_cache.h"

#include <chrono>
#include <deque>
#include <unordered_map>

#include "geodata/offline_packs/core/mbtiles_pack.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

struct PendingTileWrite {
  std::string cacheName;
  common::TileKey tile;
  std::string bytes;
};

// Invariant: a key in the order list has an entry in the map and the reverse, so code that adds or
// removes one must do the same to the other.
struct WriteQueue {
  std::deque<std::string> order;  // keys, oldest first
  std::unordered_map<std::string, PendingTileWrite> pending;
  bool writerRunning = false;
};

WriteQueue& queue() {
  static WriteQueue writes;
  return writes;
}

std::string writeKey(const std::string& cacheName, int x, int y, int zoom) {
  return cacheName + "/" + std::to_string(zoom) + "/" + std::to_string(x) + "/" + std::to_string(y);
}

}  // namespace

std::optional<std::string> readCachedOfflineTile(const std::string& cacheName, int x, int y, int zoom) {
  if (cacheName.empty()) return std::nullopt;
  // A blocked name (being cleared) has no store: nothing is read.
  return geodata::readOfflineTileFor(geodata::sanitizeTileStoreKey(cacheName), {x, y, zoom});
}

void captureOfflineTile(std::string bytes, const std::string& cacheName, int x, int y, int zoom) {
  if (bytes.empty() || zoom < 7 || zoom > 21 || cacheName.empty()) return;
  if (geodata::offlineStoreKeyBlocked("*")) return;
  const std::string name = geodata::sanitizeTileStoreKey(cacheName);
  WriteQueue& writes = queue();
  std::string key = writeKey(name, x, y, zoom);
  if (writes.pending.contains(key)) return;
  // Makes room before adding: with 2000 waiting, one is removed, and the push below brings the
  // count back to 2000.
  while (writes.order.size() >= kMaxPendingOfflineTileWrites) {
    writes.pending.erase(writes.order.front());
    writes.order.pop_front();
  }
  writes.pending.emplace(key, PendingTileWrite{name, {x, y, zoom}, std::move(bytes)});
  writes.order.push_back(std::move(key));
  // Started for each queued tile; while a writer is active the new one returns at its first check.
  platform::runDetached(drainOfflineTileWrites());
}

QCoro::Task<> drainOfflineTileWrites() {
  WriteQueue& writes = queue();
  if (writes.writerRunning) co_return;
  writes.writerRunning = true;
  while (!writes.order.empty()) {
    // One tile per turn of the loop, so a burst of tiles never holds it up.
    co_await platform::delay(std::chrono::milliseconds(0));
    // Pending writes may have been dropped during the delay, and front() on an empty deque is
    // undefined.
    if (writes.order.empty()) break;
    const std::string key = writes.order.front();
    writes.order.pop_front();
    auto found = writes.pending.find(key);
    if (found == writes.pending.end()) continue;
    PendingTileWrite write = std::move(found->second);
    writes.pending.erase(found);
    // The store is looked up only now, so a tile whose name was blocked after its capture finds
    // none and is discarded.
    if (geodata::MbtilesStore* store = geodata::offlineStoreFor(write.cacheName)) store->writeTile(write.tile, write.bytes);
  }
  writes.writerRunning = false;
}

std::size_t pendingOfflineTileWrites() { return queue().order.size(); }

void dropPendingOfflineTileWrites(const std::set<std::string>& cacheNames) {
  WriteQueue& writes = queue();
  std::deque<std::string> kept;
  // Rebuilds the list in one pass without suspending, so kept writes stay in age order and the
  // writer never meets a half-filtered queue.
  for (std::string& key : writes.order) {
    const auto found = writes.pending.find(key);
    if (found != writes.pending.end() && cacheNames.contains(found->second.cacheName)) {
      writes.pending.erase(found);
    } else {
      kept.push_back(std::move(key));
    }
  }
  writes.order = std::move(kept);
}

}  // namespace orvane::map
