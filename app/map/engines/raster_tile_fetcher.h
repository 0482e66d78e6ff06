#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "map/engines/core/tile_source_catalogue.h"
#include "map/engines/core/tile_source_definition.h"

namespace orvane::map {

// The time limits of the tries of a tile fetch.
struct RasterTileTiming {
  std::chrono::milliseconds earlyTryLimit{3000};  // passes one and two
  std::chrono::milliseconds lastTryLimit{6000};   // pass three
  std::chrono::milliseconds pauseBetweenRounds{400};
  // An answer slower than this marks its host slow.
  std::chrono::milliseconds slowAnswer{2500};
  // How long a failed subdomain waits at the back of the order.
  std::chrono::milliseconds subdomainPenalty{90000};
};

// What a tile fetch brought: the tile's bytes; an answer without content (a
// 204, or a 200 with an empty body: the host has no tile there, as a labels
// layer over open sea); or a failure (an error status, an answer of another
// kind, a time-out, no connection).
struct RasterTileAnswer {
  enum class Kind { tile, noContent, failed };
  Kind kind = Kind::failed;
  std::string bytes{};  // only for Kind::tile
  friend bool operator==(const RasterTileAnswer&, const RasterTileAnswer&) = default;
};

// Fetches the raster tiles of the map's tile layers: an in-memory cache of
// recent tiles keyed by URL, the style's offline tile cache (MBTiles, see
// geodata/offline_packs/offline_tile_capture.h), and the network, spreading tiles over the source's
// subdomains and trying failed subdomains last. An HTTP error on every
// subdomain ends after one pass; transport errors (time-outs, refused
// connections) anywhere since the fetch began allow up to three. Feeds the
// host-health map, the provider usage counts and the Google host health.
// UI thread.
class RasterTileFetcher {
 public:
  // The process's fetcher (at most 1201 tiles in memory).
  static RasterTileFetcher& instance();

  explicit RasterTileFetcher(std::size_t memoryEntries = 1201, RasterTileTiming timing = {});

  // The tile's bytes, or none: above the source's maximum zoom, or when no
  // try succeeded and the offline cache has no copy. With `useCache` the
  // memory and offline caches answer first and a fetched tile is kept in
  // both; `cacheName` names the style's offline tile cache (its layer id).
  // Network failures never reach the caller.
  QCoro::Task<std::optional<std::string>> fetchRasterTile(TileSourceDefinition source, int x, int y, int z,
                                                          bool useCache, std::string cacheName);
  // The same fetch, telling a tile the hosts answered without content from a
  // failed one: noContent when no try brought the tile and at least one host
  // answered without content. Such an answer is no host failure: it records
  // no failure time, marks no host unreachable and counts no Google failure.
  QCoro::Task<RasterTileAnswer> fetchRasterTileAnswer(TileSourceDefinition source, int x, int y, int z,
                                                      bool useCache, std::string cacheName);

  // One GET of one tile URL with the tile User-Agent within `limit`: the body
  // of a 200 answer with content, which grades the host working (or slow
  // when it took longer than the slow-answer time); noContent for a 204 or a
  // 200 with an empty body; else failed. Each answer without a tile is logged
  // once per source, status or error, and zoom. An error without an HTTP
  // answer counts in tileNetworkFailureCount. Never throws.
  QCoro::Task<RasterTileAnswer> fetchTileBytes(const TileSourceDefinition& source, std::string url,
                                               std::chrono::milliseconds limit, int z);

  // Fetches started and not yet finished.
  int inFlight() const { return inFlight_; }

  // Forgets the tiles kept in memory and the once-only failure log keys.
  void clearMemoryCache();
  std::size_t memoryCacheSize() const { return memoryOrder_.size(); }
  // The memory cache's copy of a tile of the source, or none; refreshes its recency.
  std::optional<std::string> memoryCached(const TileSourceDefinition& source, int x, int y, int z);

  // When each subdomain last failed, by source template + "#" + subdomain.
  std::map<std::string, std::chrono::steady_clock::time_point>& subdomainFailureTimes() { return failureTimes_; }

 private:
  std::optional<std::string> memoryLookup(const std::string& key);
  void remember(std::string key, std::string bytes);

  std::size_t memoryEntries_;
  RasterTileTiming timing_;
  int inFlight_ = 0;
  std::list<std::string> memoryOrder_;  // most recent first
  struct Entry {
    std::string bytes;
    std::list<std::string>::iterator order;
  };
  std::unordered_map<std::string, Entry> memory_;
  std::map<std::string, std::chrono::steady_clock::time_point> failureTimes_;
  std::set<std::string> loggedFailures_;
};

// Requests of any tile fetch that ended without an HTTP answer (time-out,
// socket or TLS error), for the process.
int& tileNetworkFailureCount();

// Counts one tile of a provider's key; the counts go to the usage counters
// (recordProviderUsage) in one batch 5 s after the first uncounted tile.
void recordTileUsage(const std::string& providerKey);
// Passes the counted tiles on now (the 5 s timer's work).
void flushTileUsage();

// Whether the source is a Google one ("google_china_tiles" or "google_official_tiles").
bool isGoogleTileSource(const TileSourceDefinition& source);

// Whether a style's tiles are never cached (their providers forbid it):
// amapStandard, amapHybrid and the Tencent and Baidu styles.
bool isUncachedStyle(HomeMapStyle style);
// The cache name of a style's tiles: its stored id.
std::string tileCacheIdOf(HomeMapStyle style);

}  // namespace orvane::map
