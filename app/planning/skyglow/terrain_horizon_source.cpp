/*
 * Turns a place into a terrain horizon: the names of the tiles around it, each tile's data, then
 * the profile walked over the set. Two process-wide maps sit above the tile cache on disk, one by
 * tile name and one by place key, and both keep misses. `force` is handed down through every
 * level, so a forced load skips both maps and the cached file, then overwrites the map entries.
 * Reading a reply and walking the horizon run in the background; the maps are touched only in the
 * coroutines themselves.
 */
#include "planning/skyglow/terrain_horizon_source.h"

#include <map>
#include <utility>

#include "geodata/elevation/core/elevation_data_error.h"
#include "geodata/elevation/elevation_services.h"
#include "planning/skyglow/core/elevation_tile_reply.h"
#include "planning/skyglow/core/skyglow_dome.h"
#include "planning/skyglow/skyglow_tile_cache.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

using TilePointer = std::shared_ptr<const geodata::HgtTile>;

// Process-wide memories; a stored null or none is a remembered miss.
std::map<std::string, TilePointer>& tileMemory() {
  static auto* memory = new std::map<std::string, TilePointer>();
  return *memory;
}

std::map<std::string, std::optional<ElevationTileSet>>& setMemory() {
  static auto* memory = new std::map<std::string, std::optional<ElevationTileSet>>();
  return *memory;
}

// The address is looked up at each call. An empty one gives an empty URL, which htfdReply takes as
// having no service to ask.
std::string htfdUrl(const std::string& tileName) {
  const std::string base =
      geodata::elevationServiceAddress(geodata::kHgtTileBaseUrlKey, geodata::elevationServiceDefaults().hgtTileBase);
  if (base.empty()) return {};
  return base + "/API/index.php?api=getHTFD&fname=" + tileName;
}

// The size test comes first so that the indexing stays in range. Both sides of the comparison are
// plain char, so '\x8b' matches whether char is signed or not.
bool looksLikeGzip(const std::string& bytes) {
  return bytes.size() >= 3 && bytes[0] == '\x1f' && bytes[1] == '\x8b';
}

// The cached or downloaded answer of the maker's elevation service for a
// tile; none when there is no address, no answer, or it is no gzip data
// (logged; a cached file stays as it is).
QCoro::Task<std::optional<std::string>> htfdReply(const std::string& tileName, bool force) {
  std::string url = htfdUrl(tileName);
  if (url.empty()) co_return std::nullopt;
  std::optional<std::string> bytes = co_await fetchWithFileCache(skyglowTileCache(), url, force);
  if (bytes && !looksLikeGzip(*bytes)) {
    platform::logLine("[skyglow] " + url + ": the answer is not gzip data");
    co_return std::nullopt;
  }
  co_return bytes;
}

}  // namespace

QCoro::Task<std::shared_ptr<const geodata::HgtTile>> loadElevationTile(std::string tileName, bool force) {
  if (!force) {
    // A remembered null is returned like a tile, without a new request. as_const makes the
    // returned pointer a copy, so the entry stays in the map.
    if (const auto found = tileMemory().find(tileName); found != tileMemory().end()) co_return std::as_const(found->second);
  }
  TilePointer tile;
  if (std::optional<std::string> reply = co_await htfdReply(tileName, force)) {
    try {
      tile = co_await platform::runInBackground([reply = std::move(*reply), tileName] {
        return std::make_shared<const geodata::HgtTile>(readElevationTileReply(tileName, reply, htfdUrl(tileName)));
      });
    } catch (const geodata::ElevationDataError& error) {
      platform::logLine(std::string("[skyglow] ") + error.what());
    }
  }
  // Stored whatever the outcome: with no reply, or after an ElevationDataError, the tile is still
  // null and is remembered as a miss.
  tileMemory()[tileName] = tile;
  co_return tile;
}

QCoro::Task<std::optional<ElevationTileSet>> loadElevationTileSet(double latitude, double longitude, bool force) {
  const std::string key = skyglowPlaceKey(latitude, longitude);
  if (!force) {
    if (const auto found = setMemory().find(key); found != setMemory().end()) co_return std::as_const(found->second);
  }
  ElevationTileSet set;
  bool any = false;
  for (const std::string& name : elevationTileNamesAround(latitude, longitude)) {
    TilePointer tile = co_await loadElevationTile(name, force);
    // Tested before the move below empties the pointer. With four names and one tile found, the
    // set keeps four entries, three of them null; with no tile found the result is none.
    any = any || tile != nullptr;
    set[name] = std::move(tile);
  }
  std::optional<ElevationTileSet> result;
  if (any) result = std::move(set);
  setMemory()[key] = result;
  co_return result;
}

QCoro::Task<std::vector<double>> computeHorizonProfile(bool force, double latitude, double longitude) {
  const std::optional<ElevationTileSet> set = co_await loadElevationTileSet(latitude, longitude, force);
  if (!set) co_return std::vector<double>(SkyglowDome::kHorizonSteps, 0.0);
  // 360 walks of up to 166 bilinear samples: off the UI loop.
  co_return co_await platform::runInBackground(
      [set = *set, latitude, longitude] { return horizonProfileOf(set, latitude, longitude); });
}

// Drops only the set. Its tiles and misses stay in tileMemory(), so the next unforced load puts
// the set together again from there.
void forgetElevationTileSet(double latitude, double longitude) {
  setMemory().erase(skyglowPlaceKey(latitude, longitude));
}

// Clears memory only; the files of the tile cache remain, so the next unforced load can still be
// answered from disk.
void forgetElevationTiles() {
  tileMemory().clear();
  setMemory().clear();
}

}  // namespace orvane::planning
