#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::geodata {

// One level (full resolution or an overview) of a Copernicus tile file, as its
// GeoTIFF header describes it.
struct CopernicusLevel {
  int width = 0;        // pixels
  int height = 0;       // pixels
  int blockWidth = 0;   // pixels
  int blockHeight = 0;  // pixels
  int blocksAcross = 0;  // width / blockWidth, rounded up
  std::vector<std::uint64_t> blockOffsets{};     // byte offset of each block in the file
  std::vector<std::uint64_t> blockByteCounts{};  // stored length of each block
  int compression = 1;  // TIFF compression code: 1 none, 8 or 32946 deflate
  int predictor = 1;    // TIFF predictor: 1 none, 3 floating point
  bool bigEndian = false;  // byte order of unpredicted samples

  bool operator==(const CopernicusLevel&) const = default;
};

// "Copernicus_DSM_COG_10_" + N/S + two-digit |latitude| + "_00_" + E/W +
// three-digit |longitude| + "_00_DEM", from the integer degrees of the tile's
// south-west corner.
std::string copernicusTileName(int latitudeIndex, int longitudeIndex);

// The overview level for a box span (degrees): the smallest k in 0..4 with
// span * 3600 / 2^k <= 1400, else 4.
int copernicusOverviewLevel(double spanDegrees);

// Tile name + "_L" + level + "_" + block index: the name of a block in the caches.
std::string copernicusBlockKey(const std::string& tileName, int level, int blockIndex);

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
CopernicusWindowPlan planCopernicusWindow(const CopernicusLevel& level, int latitudeIndex, int longitudeIndex,
                                          double south, double north, double west, double east);

}  // namespace orvane::geodata
