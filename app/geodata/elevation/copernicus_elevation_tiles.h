#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "geodata/elevation/copernicus_tile_source.h"
#include "geodata/elevation/core/copernicus_dem_source.h"

namespace orvane::geodata {

// Called after each tile with the tiles done and the total.
using ElevationProgress = std::function<void(int done, int total)>;

// At most this many decoded internal tiles are kept in memory.
inline constexpr std::size_t kCopernicusMemoryTiles = 12;

// Loads the blocks of every tile that covers the box (degrees), one tile
// after another, at the overview level suited to the box's larger span
// (clamped to 0.000001..2 degrees). Never fails: tiles that cannot be had
// are none. A box with a coordinate that is not finite loads no tile.
QCoro::Task<CopernicusDemSource> fetchElevationTilesForBox(double north, double east, double south, double west,
                                                           ElevationProgress progress = {});

// The blocks of the tile with south-west corner (latitudeIndex,
// longitudeIndex) at `level` (clamped to the file's levels) that cover the box;
// none without a level list or when no block could be had.
QCoro::Task<std::optional<CopernicusTileWindow>> loadCopernicusWindow(int latitudeIndex, int longitudeIndex,
                                                                      int level, double south, double north,
                                                                      double west, double east);

// One block through the memory cache, then the disk cache, then the network;
// null when it cannot be had. A miss decided online is remembered in memory.
QCoro::Task<CopernicusTileSamples> loadCopernicusTile(std::string tileName, int level, int blockIndex,
                                                 CogLevel description);

// The disk cache: key + ".f32" in copernicusCacheDir, little-endian 32-bit
// floats. Reading answers null for no folder, no file or any error; writing
// replaces an older file and ignores errors (logged). Both block the caller.
CopernicusTileSamples readCachedCopernicusTile(const std::string& key);
void writeCachedCopernicusTile(const std::string& key, const std::vector<float>& heights);
// user_data/elevation/copernicus30 in the support folder, created when
// missing; none on any error.
std::optional<std::filesystem::path> copernicusCacheDir();

// Forgets the blocks and level lists kept in memory (the disk cache stays).
void clearCopernicusMemoryCaches();

}  // namespace orvane::geodata
