// Fuzzes the reading of the elevation service's tile answers
// (readElevationTileReply), which come from the network or from the shared
// temporary folder's tile cache, where anything may have written them. The
// input is the answer's bytes. A read gives a whole tile at the name's corner
// or fails with ElevationDataError, and nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "geodata/elevation/core/elevation_data_error.h"
#include "planning/skyglow/core/elevation_tile_reply.h"
#include "planning/skyglow/core/terrain_horizon.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::fuzz::finding;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const orvane::geodata::HgtTile tile = orvane::planning::readElevationTileReply("S05E010", bytes, "fuzz input");
    if (tile.latitude != -5 || tile.longitude != 10) finding("a tile at another corner than its name's");
    if (tile.intervals != 1200 || tile.samples.size() != 1201u * 1201u) finding("a tile of the wrong size");
    // Every height read from the tile stays inside it.
    const orvane::planning::ElevationTileSet set = {
        {"S05E010", std::make_shared<const orvane::geodata::HgtTile>(tile)}};
    if (!orvane::planning::elevationAt(set, -4.5, 10.5)) finding("no height inside the tile");
  } catch (const orvane::geodata::ElevationDataError&) {
  }
  return 0;
}
