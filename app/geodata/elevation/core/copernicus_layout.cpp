/*
 * Does the arithmetic that maps a box in degrees onto a tile file: the file's name, the level to
 * read, and the blocks and pixel range inside that level. It performs no input or output and keeps
 * no state. Names and block numbers made here are also the keys by which loaded data is found
 * again.
 */
#include "geodata/elevation/core/copernicus_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orvane::geodata {

std::string copernicusTileName(int latitudeIndex, int longitudeIndex) {
  char text[64];
  // The sign moves into the letter, hence the absolute values: (-34, 18) gives S34 and E018.
  std::snprintf(text, sizeof text, "Copernicus_DSM_COG_10_%c%02d_00_%c%03d_00_DEM", latitudeIndex < 0 ? 'S' : 'N',
                std::abs(latitudeIndex), longitudeIndex < 0 ? 'W' : 'E', std::abs(longitudeIndex));
  return text;
}

int copernicusOverviewLevel(double spanDegrees) {
  for (int level = 0; level <= 4; ++level) {
    // A span of 0.5 degrees counts as 1800 at level 0 and 900 at level 1, so level 1 is chosen. A
    // NaN span fails each comparison and ends at 4.
    if (spanDegrees * 3600.0 / static_cast<double>(1 << level) <= 1400.0) return level;
  }
  return 4;
}

std::string copernicusTileKey(const std::string& tileName, int level, int blockIndex) {
  return tileName + "_L" + std::to_string(level) + "_" + std::to_string(blockIndex);
}

CopernicusWindowPlan planCopernicusWindow(const CogLevel& level, int latitudeIndex, int longitudeIndex,
                                          double south, double north, double west, double east) {
  const double tileWest = longitudeIndex;
  const double tileNorth = latitudeIndex + 1.0;
  const int w = level.width;
  const int h = level.height;
  // Clamped in doubles first so that a box far outside the tile cannot
  // overflow the integer conversion.
  const auto pixel = [](double value, int low, int high) {
    return static_cast<int>(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
  };
  const int firstColumn = pixel(std::floor((std::max(west, tileWest) - tileWest) * w), 0, w - 1);
  // The end is exclusive and at least 1, while the start is at most w - 1, so a box wholly beside
  // the tile still picks the blocks at the nearest edge.
  const int endColumn = pixel(std::ceil((std::min(east, tileWest + 1) - tileWest) * w), 1, w);
  const int firstRow = pixel(std::floor((tileNorth - std::min(north, tileNorth)) * h), 0, h - 1);
  const int endRow = pixel(std::ceil((tileNorth - std::max(south, tileNorth - 1)) * h), 1, h);

  const int firstBlockColumn = firstColumn / level.tileWidth;
  // Subtracting 1 keeps a box that ends on a block border out of the next block: end 2048 with
  // 1024-pixel blocks gives 2047 / 1024 = 1.
  const int lastBlockColumn = (endColumn - 1) / level.tileWidth;
  const int firstBlockRow = firstRow / level.tileLength;
  const int lastBlockRow = (endRow - 1) / level.tileLength;
  const auto blockCount = static_cast<long long>(level.tileOffsets.size());

  CopernicusWindowPlan plan;
  for (int blockRow = firstBlockRow; blockRow <= lastBlockRow; ++blockRow) {
    for (int blockColumn = firstBlockColumn; blockColumn <= lastBlockColumn; ++blockColumn) {
      const long long index = static_cast<long long>(level.tilesAcross) * blockRow + blockColumn;
      // The offset list may have been cut short by the header reader. Such blocks are skipped, yet
      // the pixel range below still spans them.
      if (index < 0 || index >= blockCount) continue;
      plan.blockIndexes.push_back(static_cast<int>(index));
    }
  }
  // In 64 bits: a header may claim tiles nearly as wide as the image, whose
  // end then lies beyond the int range.
  const auto blockEnd = [](int side, int lastBlock, int size) {
    return static_cast<int>(std::min<long long>(size, static_cast<long long>(side) * (lastBlock + 1LL))) - 1;
  };
  // The range grows to whole blocks: columns 1800 to 2699 of 3600 touch blocks 1 and 2 of 1024
  // pixels, giving 1024 to 3071.
  plan.firstColumn = level.tileWidth * firstBlockColumn;
  plan.lastColumn = blockEnd(level.tileWidth, lastBlockColumn, w);
  plan.firstRow = level.tileLength * firstBlockRow;
  plan.lastRow = blockEnd(level.tileLength, lastBlockRow, h);
  return plan;
}

}  // namespace orvane::geodata
