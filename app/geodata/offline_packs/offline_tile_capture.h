#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "geodata/offline_packs/core/mbtiles_pack.h"

#include "common/geo/tile_key.h"

namespace orvane::geodata {

// The capture of fetched base-map tiles into the offline store's packs (the
// same packs the offline download fills): a queue that one writer drains, one
// tile at a time, off the fetch's path. UI loop.

// One queued tile: its pending key (store key, pack name, z, x and y joined
// by ":"), the store key, the tile, its pack and a copy of its bytes.
struct PendingTileWrite {
  std::string pendingKey;
  std::string storeKey;
  common::TileKey tile{};
  MbtilesPackRef pack;
  std::string bytes;
};

// Queues the tile for its pack in the store of `key` (sanitised), once per
// pending key; ignored for empty bytes, an empty key, a zoom outside 7..21 or
// while every key is blocked. At most 2000 tiles wait: the oldest is dropped first.
void captureOfflineTile(std::string bytes, const std::string& key, int x, int y, int zoom);

// Drains the queue unless the writer already runs; returns at once then.
QCoro::Task<> drainOfflineTileWrites();

// Tiles waiting to be written.
std::size_t pendingOfflineTileWrites();
// Drops every pending write of these (sanitised) store keys.
void dropPendingOfflineTileWrites(const std::set<std::string>& storeKeys);

inline constexpr std::size_t kMaxPendingOfflineTileWrites = 2000;

}  // namespace orvane::geodata
