#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <string>
#include <vector>

#include "geodata/elevation/core/copernicus_dem_source.h"
#include "geodata/elevation/core/copernicus_layout.h"

namespace orvane::geodata {

// The bytes at the start of a tile file that hold its headers.
inline constexpr std::size_t kCopernicusHeaderBytes = 131072;

// The header of a cell's file (its images, full resolution first), read from
// its first 131072 bytes with a ranged request (30 s). Null without network
// (not remembered); otherwise the answer, a failure (logged) included, is
// kept for the tile name for the life of the process.
QCoro::Task<std::shared_ptr<const CogHeader>> fetchCopernicusHeader(std::string tileName);

// One internal tile of a level fetched with a ranged request (40 s) and
// decoded in the background; null without network, for an index outside the
// lists or a byte count below 1, or on any failure (logged with the tile).
QCoro::Task<CopernicusTileSamples> fetchCopernicusTile(std::string tileName, int tileIndex, CogLevel level);

// Forgets the headers kept in memory.
void clearCopernicusHeaders();

}  // namespace orvane::geodata
