#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geodata/elevation/core/hgt_tiles.h"

namespace orvane::geodata {

// The bytes of one HGT tile, or none; `transient` when they could not be had
// for a passing reason (offline, a recent failed download, a failed request).
struct HgtTileBytes {
  bool transient = false;
  std::optional<std::string> bytes{};
};

// The memory budget of loaded HGT tiles' samples.
inline constexpr std::size_t kHgtMemoryBudgetBytes = 67108864;
// A downloaded tile that unpacks to fewer bytes than this counts as absent.
inline constexpr std::size_t kMinDownloadedHgtBytes = 5769604;

// user_data/elevation/hgt in the support folder: where downloaded tiles are
// kept and where the user may drop plain, gzip or zip tile files.
std::optional<std::filesystem::path> hgtTileFolder();

// The distinct existing folders of downloaded tiles: the HGT folder and, when
// it exists, user_data/elevation/srtm90 in the support folder.
std::vector<std::filesystem::path> hgtTileFolders();

// The tile's file in the HGT folder: name + ".hgt" of a valid size, else a
// file the folder listing names for the tile; none when there is neither.
QCoro::Task<std::optional<std::filesystem::path>> findHgtFile(std::string tileName);

// The tile's bytes: a local file (plain, gzip or zip) of a valid size, else,
// online and not within 20 s of a failed download, a download from the HGT
// tile service, saved into the tile folder.
QCoro::Task<HgtTileBytes> hgtTileBytes(std::string tileName);

// Stores a loaded tile (or a remembered miss, null) in the memory cache; the
// oldest tiles are dropped while the samples held exceed the budget and more
// than one tile is held.
void cacheHgtTile(const std::string& name, std::shared_ptr<const HgtTile> tile);

// The memory cache's entry for a tile: none when it holds nothing for the
// name; a null tile for a remembered miss.
std::optional<std::shared_ptr<const HgtTile>> cachedHgtTile(const std::string& name);

// Forgets the tiles, misses, folder listings and the last failed download.
void clearHgtMemoryCaches();

}  // namespace orvane::geodata
