#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "geodata/elevation/core/copernicus_layout.h"

namespace orvane::geodata {

// The most a level may hold: larger claims in a header are refused before
// anything is allocated for them.
inline constexpr int kMaxCopernicusLevelSide = 1 << 17;   // pixels
inline constexpr int kMaxCopernicusBlockSide = 4096;      // pixels
inline constexpr int kMaxCopernicusBlocksPerLevel = 1 << 16;
inline constexpr int kMaxCopernicusLevels = 16;
// The most bytes one stored block may take.
inline constexpr std::uint64_t kMaxCopernicusBlockBytes = 64u << 20;

// Reads the levels of a cloud-optimised GeoTIFF from the start of its file
// (`bytes`, which may stop anywhere after the headers): full resolution
// first, then each overview. Only tiled single-band 32-bit float images,
// uncompressed or deflated, without predictor or with the floating-point
// one, are taken. Throws ElevationDataError naming `source` when the bytes
// are no such file, a header lies beyond them or a level exceeds the limits
// above.
std::vector<CopernicusLevel> readCopernicusLevels(std::span<const std::byte> bytes, std::string_view source);

// Decodes one stored block of `level` into blockWidth x blockHeight heights,
// row by row. Throws ElevationDataError naming `source` when the bytes are
// empty, do not inflate, or give fewer samples than the block holds.
std::vector<float> decodeCopernicusBlock(std::span<const std::byte> bytes, const CopernicusLevel& level,
                                         std::string_view source);

}  // namespace orvane::geodata
