#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "geodata/elevation/core/dem_version_descriptor.h"
#include "geodata/elevation/core/hgt_tiles.h"

namespace orvane::geodata {

// The HGT tiles of a box by tile name; a null tile is a cell without data.
struct HgtTileStore {
  std::map<std::string, std::shared_ptr<const HgtTile>> tiles{};
};

// Metres at a point from the store's tile of floor(latitude), floor(longitude),
// interpolated bilinearly (void samples read as 0); none without that tile.
std::optional<double> hgtElevationAt(const HgtTileStore& store, double latitude, double longitude);

// ["hgt-v1", [name, south, west, intervals] per tile name in sorted order
// (nulls for a cell without data)], with the samples of each tile that exists.
DemVersionDescriptor hgtVersionDescriptor(const HgtTileStore& store);

}  // namespace orvane::geodata
