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
// for a passing reason (offline, a recent failed download, a failed request),
// so a later request may try again.
struct HgtTileBytes {
  bool transient = false;
  std::optional<std::string> bytes{};
};

// The memory budget of loaded HGT tiles' samples.
inline constexpr std::size_t kHgtMemoryBudgetBytes = 67108864;
// A downloaded tile that unpacks to fewer bytes than this counts as absent.
inline constexpr std::size_t kMinDownloadedHgtBytes = 2884802;

// "hgt" in the documents folder, created when missing: where the user drops
// tile files (plain, gzip or zip) and where downloads are kept.
std::optional<std::filesystem::path> hgtTileFolder();

// user_data/elevation/srtm90 in the support folder, where older versions kept
// tiles; none when it does not exist.
std::optional<std::filesystem::path> oldHgtTileFolder();

// The folders searched for a tile, in order: the HGT tile folder, then the old
// folder when it exists and is another path.
std::vector<std::filesystem::path> hgtTileFolders();

// The local file of a tile: in each search folder, name + ".hgt" of a tile
// size, else a file the folder's listing names for the tile; none otherwise.
QCoro::Task<std::optional<std::filesystem::path>> findHgtFile(std::string tileName);

// The tile's bytes: a local file (unpacked when it is zip or gzip data) of a
// tile size, else, online and not within 20 s of a failed download, a
// download from the HGT tile service, saved in the download folder.
QCoro::Task<HgtTileBytes> fetchHgtTileBytes(std::string tileName);

// Stores a loaded tile (or a remembered miss, null) in the memory cache; the
// oldest tiles are dropped while the samples held exceed the budget and more
// than one tile is held. Misses are never dropped.
void rememberHgtTile(const std::string& name, std::shared_ptr<const HgtTile> tile);

// The memory cache's entry for a tile: none when it holds nothing for the
// name; a null tile for a remembered miss.
std::optional<std::shared_ptr<const HgtTile>> cachedHgtTile(const std::string& name);

// Whether a local file holds the tile of the cell with south-west corner
// (latitude, longitude); never downloads.
QCoro::Task<bool> hasElevationTile(int latitude, int longitude);

// Moves the files of the old folder into the HGT tile folder (a file already
// there wins) and removes the old folder. Any error ends it quietly (logged);
// what is left is moved at the next start.
QCoro::Task<> migrateHgtTiles();

// Forgets the last failed download, so that the next tile is asked at once
// (an explicit retry).
void forgetFailedHgtDownload();

// Forgets the tiles, misses, folder listings and the last failed download.
void clearHgtMemoryCaches();

}  // namespace orvane::geodata
