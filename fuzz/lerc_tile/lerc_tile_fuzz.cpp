// Fuzzes the decoding of LERC tiles (decodeLerc) as the Esri terrain service
// sends them: either a tile whose heights and mask match its size, or
// ElevationDataError; nothing else may escape. Seeds: tiles encoded with
// liblerc as tests/support/elevation_fixtures.h does.
#include <cstddef>
#include <cstdint>
#include <span>

#include "geodata/elevation/core/elevation_data_error.h"
#include "geodata/elevation/core/lerc_tile.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::geodata;
  try {
    const LercTile tile = decodeLerc(std::as_bytes(std::span(data, size)), "fuzz tile");
    const std::size_t samples = std::size_t(tile.width) * std::size_t(tile.height);
    if (tile.width <= 0 || tile.width > kMaxLercTileSide || tile.height <= 0 || tile.height > kMaxLercTileSide ||
        tile.heights.size() != samples || (!tile.mask.empty() && tile.mask.size() != samples)) {
      orvane::fuzz::finding("a tile whose size and samples disagree");
    }
  } catch (const ElevationDataError&) {
  }
  return 0;
}
