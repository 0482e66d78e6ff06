/*
 * Turns the body of one elevation answer into a decoded height tile. The input passes through the
 * name check, the gzip signature check, a size-limited inflate, optional tar unpacking, a length
 * check and the decode, in that order. The checks made here throw with the source at the front of
 * the message.
 */
#include "planning/skyglow/core/elevation_tile_reply.h"

#include <span>

#include "geodata/elevation/core/elevation_data_error.h"
#include "geodata/elevation/core/gzip_tile.h"
#include "planning/skyglow/core/terrain_horizon.h"

namespace orvane::planning {
namespace {

// A tile with a tar header and padding unpacks to a little more than its
// heights; anything far beyond is refused while inflating.
constexpr std::size_t kMaxInflatedBytes = 4u << 20;

// The size test must come first: substr throws when its start lies past the end, and the magic
// sits at offset 257 of a 512-byte header.
bool isTarArchive(std::string_view bytes) { return bytes.size() >= 512 && bytes.substr(257, 5) == "ustar"; }

}  // namespace

geodata::HgtTile readElevationTileReply(std::string_view tileName, std::string_view bytes, std::string_view source) {
  const std::string where(source);
  const auto corner = geodata::parseHgtTileName(tileName);
  if (!corner) throw geodata::ElevationDataError(where + ": \"" + std::string(tileName) + "\" is no tile name");
  if (bytes.size() < 3 || bytes[0] != '\x1f' || bytes[1] != '\x8b') {
    throw geodata::ElevationDataError(where + ": the answer is not gzip data");
  }
  std::string heights = geodata::inflateGzipTile(bytes, kMaxInflatedBytes, where);
  if (isTarArchive(heights)) heights = geodata::extractTarPayload(heights);
  if (heights.size() < geodata::kHgt1201Bytes) {
    throw geodata::ElevationDataError(where + ": holds " + std::to_string(heights.size()) +
                                      " bytes, fewer than the 2884802 of a tile");
  }
  geodata::HgtTile tile{.latitude = corner->first, .longitude = corner->second};
  // A side has one sample more than it has intervals, because both edges are sampled.
  tile.samples = geodata::decodeHgtSamples(std::as_bytes(std::span(heights.data(), heights.size())),
                                           kElevationTileIntervals + 1, where);
  tile.intervals = kElevationTileIntervals;
  return tile;
}

}  // namespace orvane::planning
