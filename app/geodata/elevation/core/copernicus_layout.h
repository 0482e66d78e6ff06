#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::geodata {

// One image (full resolution or an overview) of a Copernicus tile file, as
// its TIFF directory describes it. Internal tile index = tile row x
// tilesAcross + tile column.
struct CogLevel {
  int width = 0;        // pixels (tag 256)
  int height = 0;       // pixels (tag 257)
  int tileWidth = 0;    // pixels of an internal tile (tag 322)
  int tileLength = 0;   // pixels (tag 323)
  int tilesAcross = 0;  // ceil(width / tileWidth)
  std::vector<std::uint32_t> tileOffsets{};     // tag 324: byte offset of each tile in the file
  std::vector<std::uint32_t> tileByteCounts{};  // tag 325: stored length of each tile

  bool operator==(const CogLevel&) const = default;
};

// The images of a file, sorted by width, largest first (0 = full resolution).
struct CogHeader {
  std::vector<CogLevel> levels{};
};

// "Copernicus_DSM_COG_10_" + N/S + two-digit |latitude| + "_00_" + E/W +
// three-digit |longitude| + "_00_DEM", from the integer degrees of the tile's
// south-west corner.
std::string copernicusTileName(int latitudeIndex, int longitudeIndex);

// The overview level for a box span (degrees): the smallest k in 0..4 with
// span * 3600 / 2^k <= 1400, else 4.
int copernicusOverviewLevel(double spanDegrees);

// Tile name + "_L" + level + "_" + block index: the name of a block in the caches.
std::string copernicusTileKey(const std::string& tileName, int level, int blockIndex);

// The blocks of one level that cover a box inside one tile, and the pixel
// range (inclusive) those blocks span.
struct CopernicusWindowPlan {
  std::vector<int> blockIndexes{};  // block rows first, columns within; all inside the level
  int firstColumn = 0;
  int lastColumn = 0;
  int firstRow = 0;
  int lastRow = 0;
};

// The blocks of `level` of the tile with south-west corner (latitudeIndex,
// longitudeIndex) that cover the box (degrees); the level must have a positive
// size and block size.
CopernicusWindowPlan planCopernicusWindow(const CogLevel& level, int latitudeIndex, int longitudeIndex,
                                          double south, double north, double west, double east);

}  // namespace orvane::geodata
