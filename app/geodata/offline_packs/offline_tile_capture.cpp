/*
 * Takes fetched tiles into a bounded in-memory queue and writes them to the offline packs one by
 * one. Each capture checks the tile, queues it and starts the drain, which ends at once if another
 * drain is active. The writer gives way to the event loop before each tile, so captures, drops and
 * blocks can happen between two writes. It therefore checks the queue and looks up the store
 * afresh each time.
 */
#include "geodata/offline_packs/offline_tile_capture.h"

#include <chrono>
#include <deque>
#include <unordered_map>

#include "geodata/offline_packs/mbtiles_stores.h"
#include "platform/core/async.h"

namespace orvane::geodata {
namespace {

// Both containers hold the same keys: order gives the sequence, pending the contents. Whatever
// removes a key from one must remove it from the other.
struct WriteQueue {
  std::deque<std::string> order;  // keys, oldest first
  std::unordered_map<std::string, PendingTileWrite> pending;
  bool writerRunning = false;
};

WriteQueue& queue() {
  static WriteQueue writes;
  return writes;
}

// A tile written into the store's pack; errors are dropped with the write.
void writeOfflineTile(MbtilesStore& store, const PendingTileWrite& write) {
  if (offlineStoreKeyBlocked("*")) return;
  store.writeTile(write.tile, write.bytes);
}

}  // namespace

void captureOfflineTile(std::string bytes, const std::string& key, int x, int y, int zoom) {
  if (bytes.empty() || key.empty()) return;
  if (offlineStoreKeyBlocked("*")) return;
  const auto pack = mbtilesPackFor({x, y, zoom});
  if (!pack) return;
  const std::string name = sanitizeTileStoreKey(key);
  WriteQueue& writes = queue();
  std::string pendingKey = name + ":" + pack->name + ":" + std::to_string(zoom) + ":" + std::to_string(x) + ":" +
                           std::to_string(y);
  // The bytes queued first win while the tile waits. Once the writer has taken it, the same tile
  // can be queued again.
  if (writes.pending.contains(pendingKey)) return;
  // Makes room before adding: with 2000 waiting, one is dropped and the new tile brings the count
  // back to 2000.
  while (writes.order.size() >= kMaxPendingOfflineTileWrites) {
    writes.pending.erase(writes.order.front());
    writes.order.pop_front();
  }
  writes.pending.emplace(pendingKey, PendingTileWrite{pendingKey, name, {x, y, zoom}, *pack, std::move(bytes)});
  writes.order.push_back(std::move(pendingKey));
  platform::runDetached(drainOfflineTileWrites());
}

QCoro::Task<> drainOfflineTileWrites() {
  WriteQueue& writes = queue();
  if (writes.writerRunning) co_return;
  writes.writerRunning = true;
  while (!writes.order.empty()) {
    // One tile per turn of the loop, so a burst of tiles never holds it up.
    co_await platform::delay(std::chrono::milliseconds(0));
    // dropPendingOfflineTileWrites may have emptied the queue during the delay, and front() on an
    // empty deque is undefined.
    if (writes.order.empty()) break;
    const std::string key = writes.order.front();
    writes.order.pop_front();
    auto found = writes.pending.find(key);
    if (found == writes.pending.end()) continue;
    PendingTileWrite write = std::move(found->second);
    writes.pending.erase(found);
    // A key blocked since the capture yields no store, and its tile is discarded.
    if (MbtilesStore* store = offlineStoreFor(write.storeKey)) writeOfflineTile(*store, write);
  }
  writes.writerRunning = false;
}

std::size_t pendingOfflineTileWrites() { return queue().order.size(); }

void dropPendingOfflineTileWrites(const std::set<std::string>& storeKeys) {
  WriteQueue& writes = queue();
  std::deque<std::string> kept;
  for (std::string& key : writes.order) {
    const auto found = writes.pending.find(key);
    if (found != writes.pending.end() && storeKeys.contains(found->second.storeKey)) {
      writes.pending.erase(found);
    } else {
      kept.push_back(std::move(key));
    }
  }
  writes.order = std::move(kept);
}

}  // namespace orvane::geodata
