#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "geodata/elevation/core/hgt_tiles.h"

namespace orvane::geodata {

// A folder listing is reused for this long.
inline constexpr std::chrono::seconds kHgtFolderListingLifetime{15};

// The tile with south-west corner (latitude, longitude), through the memory
// cache; null when it cannot be had. A miss is remembered only while the
// network is available and the failure was final.
QCoro::Task<std::shared_ptr<const HgtTile>> loadHgtTile(int latitude, int longitude);

// The tile files in `folder` (not its subfolders) by tile name; a listing
// younger than 15 s is reused. Never fails: a missing folder lists nothing, an
// error ends the listing with what was found.
QCoro::Task<std::map<std::string, std::filesystem::path>> scanHgtFolder(std::filesystem::path folder);

// Forgets the folder listings.
void clearHgtFolderListings();

}  // namespace orvane::geodata
