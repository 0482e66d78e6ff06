#pragma once

#include <string>
#include <string_view>

#include "geodata/elevation/core/hgt_tiles.h"

namespace orvane::planning {

// The elevation service's answer for one tile: gzip data holding the tile's
// 1201 x 1201 big-endian heights, either bare or as the first entry of a tar
// archive. Throws geodata::ElevationDataError naming `source` when the name
// is no tile name, the bytes are not gzip data, do not inflate, or hold fewer
// than 2,884,802 bytes of heights.
geodata::HgtTile readElevationTileReply(std::string_view tileName, std::string_view bytes, std::string_view source);

}  // namespace orvane::planning
