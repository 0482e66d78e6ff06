#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace orvane::map {

// The offline tile cache that shown tiles fill: MBTiles packs of a style's
// layer folder ("user_data"/"mbtiles"/cache name), one pack per grid cell of
// its quality tier, shared with the downloaded offline packs. Writes go
// through a queue that one writer drains, one tile at a time, off the
// caller's path. UI loop.

// The tile from that cache, or none (also while that cache, or every cache,
// is being cleared).
std::optional<std::string> readCachedOfflineTile(const std::string& cacheName, int x, int y, int zoom);

// Queues the tile for its pack, once per key; ignored for empty bytes, a zoom
// outside 7..21 or while every cache is cleared. At most 2000 tiles wait: the
// oldest pending one is forgotten first.
void captureOfflineTile(std::string bytes, const std::string& cacheName, int x, int y, int zoom);

// Drains the queue unless the writer already runs; returns at once then.
QCoro::Task<> drainOfflineTileWrites();

// Tiles waiting to be written.
std::size_t pendingOfflineTileWrites();
// Drops every pending write of these (sanitised) cache names.
void dropPendingOfflineTileWrites(const std::set<std::string>& cacheNames);

inline constexpr std::size_t kMaxPendingOfflineTileWrites = 2000;

}  // namespace orvane::map
