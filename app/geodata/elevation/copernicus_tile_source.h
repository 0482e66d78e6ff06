#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <string>
#include <vector>

#include "geodata/elevation/core/copernicus_layout.h"

namespace orvane::geodata {

using CopernicusLevels = std::vector<CopernicusLevel>;
// A block's heights, blockWidth x blockHeight row by row; null for none.
using CopernicusBlock = std::shared_ptr<const std::vector<float>>;

// The bytes at the start of a tile file that hold its headers.
inline constexpr std::size_t kCopernicusHeaderBytes = 131072;

// The level list of a tile file (full resolution first), read from the
// headers in the first 131072 bytes of the file at the Copernicus address.
// Null without network (not remembered); otherwise the answer, a failure
// (logged) included, is kept for the tile for the life of the process.
QCoro::Task<std::shared_ptr<const CopernicusLevels>> copernicusTileIndex(std::string tileName);

// One block of a level fetched from the tile file and decoded in the
// background; null without network, for an empty block, or on any failure
// (logged with the tile and block).
QCoro::Task<CopernicusBlock> fetchCopernicusBlock(std::string tileName, int blockIndex, CopernicusLevel level);

// Forgets the level lists kept in memory.
void clearCopernicusTileIndexes();

}  // namespace orvane::geodata
