// Fuzzes the reading of Copernicus GeoTIFF headers (readCopernicusLevels) and
// the decoding of the blocks they point at (decodeCopernicusBlock), both fed
// with the bytes of a tile file as the service sends them. Either reads
// levels within the limits, each block decoding to a full block, or fails
// with ElevationDataError; nothing else may escape. Seeds: small tile files
// as tests/support/elevation_fixtures.h writes them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "geodata/elevation/core/copernicus_tile_header.h"
#include "geodata/elevation/core/elevation_data_error.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::geodata;
  const auto bytes = std::as_bytes(std::span(data, size));
  std::vector<CopernicusLevel> levels;
  try {
    levels = readCopernicusLevels(bytes, "fuzz.tif");
  } catch (const ElevationDataError&) {
    return 0;
  }
  if (levels.empty() || levels.size() > kMaxCopernicusLevels) orvane::fuzz::finding("a level list out of bounds");
  for (const CopernicusLevel& level : levels) {
    if (level.width <= 0 || level.width > kMaxCopernicusLevelSide || level.blockWidth <= 0 ||
        level.blockWidth > kMaxCopernicusBlockSide || level.blockOffsets.size() != level.blockByteCounts.size() ||
        level.blockOffsets.size() > kMaxCopernicusBlocksPerLevel) {
      orvane::fuzz::finding("a level outside the limits was read");
    }
    // The first blocks that lie inside the input, as a ranged request would give them.
    for (std::size_t index = 0; index < std::min<std::size_t>(level.blockOffsets.size(), 4); ++index) {
      const std::uint64_t offset = level.blockOffsets[index];
      if (offset >= size) continue;
      const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(level.blockByteCounts[index], size - offset));
      try {
        const auto heights = decodeCopernicusBlock(bytes.subspan(offset, count), level, "fuzz.tif block");
        if (heights.size() != std::size_t(level.blockWidth) * std::size_t(level.blockHeight)) {
          orvane::fuzz::finding("a block decoded to the wrong number of heights");
        }
      } catch (const ElevationDataError&) {
      }
    }
  }
  return 0;
}
