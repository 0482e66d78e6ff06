#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "geodata/elevation/core/hgt_tile_store.h"
#include "geodata/elevation/core/hgt_tiles.h"

namespace orvane::geodata {

// A folder listing is reused for this long.
inline constexpr std::chrono::seconds kHgtFolderListingLifetime{15};

// The tile with south-west corner (latitude, longitude), through the memory
// cache; null when it cannot be had. A miss is remembered only while the
// network is available and the failure was final.
QCoro::Task<std::shared_ptr<const HgtTile>> loadHgtTile(int latitude, int longitude);

// The tiles of every cell from floor(south) to floor(north) and floor(west)
// to floor(east) (degrees), all loaded at once; the progress callback gets
// (settled, total) as each settles. A box with an edge that is not a number,
// or beyond the map, loads no cell.
QCoro::Task<HgtTileStore> downloadElevationCells(double north, double east, double south, double west,
                                                 std::function<void(int done, int total)> progress = {});

// The tile files in `folder` (not its subfolders) by tile name; a listing
// younger than 15 s is reused. Never fails: a missing folder lists nothing, an
// error ends the listing with what was found.
QCoro::Task<std::map<std::string, std::filesystem::path>> scanHgtFolder(std::filesystem::path folder);

// Forgets the folder listings.
void clearHgtFolderListings();

}  // namespace orvane::geodata
