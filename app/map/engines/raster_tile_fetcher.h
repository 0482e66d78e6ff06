#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "map/engines/core/tile_source_catalogue.h"
#include "map/engines/core/tile_source_definition.h"

namespace orvane::map {

// The time limits of the tries of a tile fetch.
struct RasterTileTiming {
  std::chrono::milliseconds earlyTryLimit{3000};  // rounds one and two
  std::chrono::milliseconds lastTryLimit{6000};   // round three
  std::chrono::milliseconds pauseBetweenRounds{400};
};

// Fetches raster tiles for the map views: an in-memory cache of recent
// tiles, a disk cache by cache id, and a fetch that tries the source's hosts
// (one per subdomain) in turn for three rounds. UI thread.
class RasterTileFetcher {
 public:
  // The process's fetcher, caching on disk under the caches directory.
  static RasterTileFetcher& instance();

  RasterTileFetcher(std::filesystem::path diskCacheRoot, std::size_t memoryEntries = 1200, RasterTileTiming timing = {});

  // The tile's bytes, or none: above the source's maximum zoom, or when no
  // host answered and the disk cache has no copy. With `useCache` the caches
  // answer first and a fetched tile is kept in both; `cacheId` names the
  // source in the disk cache (a style's stored id).
  QCoro::Task<std::optional<std::string>> fetchRasterTile(TileSourceDefinition source, int x, int y, int z,
                                                          bool useCache, std::string cacheId);

  // Fetches started and not yet finished.
  int inFlight() const { return inFlight_; }

  // Forgets the tiles kept in memory (a retry after a failure).
  void clearMemoryCache();
  std::size_t memoryCacheSize() const { return memoryOrder_.size(); }
  // The memory cache's copy of a tile, or none; refreshes its recency.
  std::optional<std::string> memoryCached(const std::string& cacheId, int x, int y, int z);

 private:
  std::optional<std::string> fetchFromDisk(const std::string& cacheId, int x, int y, int z) const;
  void storeOnDisk(const std::string& cacheId, int x, int y, int z, const std::string& bytes) const;
  void remember(std::string key, std::string bytes);
  std::filesystem::path diskPath(const std::string& cacheId, int x, int y, int z) const;

  std::filesystem::path diskCacheRoot_;
  std::size_t memoryEntries_;
  RasterTileTiming timing_;
  int inFlight_ = 0;
  std::list<std::string> memoryOrder_;  // most recent first
  struct Entry {
    std::string bytes;
    std::list<std::string>::iterator order;
  };
  std::unordered_map<std::string, Entry> memory_;
};

// Whether a style's tiles are never cached (their providers forbid it):
// amapStandard, amapHybrid and the Tencent and Baidu styles.
bool isUncachedStyle(HomeMapStyle style);
// The cache id of a style's tiles: its stored id.
std::string tileCacheIdOf(HomeMapStyle style);

}  // namespace orvane::map
