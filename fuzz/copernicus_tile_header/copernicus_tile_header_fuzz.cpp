// Fuzzes the reading of Copernicus cloud-optimised TIFF headers
// (readCogHeader) on the first 131072 bytes of a file, as the ranged request
// gives them, and the decoding of the internal tiles they point at
// (decodeCopernicusTile). Either reads images with positive sizes, each tile
// decoding to a full tile or none, or reads none; nothing may escape. Seeds:
// small tile files as tests/support/elevation_fixtures.h writes them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "geodata/elevation/core/copernicus_tile_header.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::geodata;
  const auto bytes = std::as_bytes(std::span(data, size));
  const std::optional<CogHeader> header = readCogHeader(bytes.first(std::min<std::size_t>(size, 131072)));
  if (!header) return 0;
  if (header->levels.empty() || header->levels.size() > 16) orvane::fuzz::finding("an image list out of bounds");
  for (const CogLevel& level : header->levels) {
    if (level.width <= 0 || level.height <= 0 || level.tileWidth <= 0 || level.tileLength <= 0 ||
        level.tileOffsets.empty()) {
      orvane::fuzz::finding("an image without a size or tiles was read");
    }
    // The first tiles that lie inside the input, as a ranged request would give them.
    for (std::size_t index = 0; index < std::min<std::size_t>({level.tileOffsets.size(), level.tileByteCounts.size(), 4});
         ++index) {
      const std::uint64_t offset = level.tileOffsets[index];
      if (offset >= size) continue;
      const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(level.tileByteCounts[index], size - offset));
      const auto heights = decodeCopernicusTile(bytes.subspan(offset, count), level.tileWidth, level.tileLength);
      if (heights && heights->size() != std::size_t(level.tileWidth) * std::size_t(level.tileLength)) {
        orvane::fuzz::finding("a tile decoded to the wrong number of heights");
      }
    }
  }
  return 0;
}
