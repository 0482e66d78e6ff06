#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orvane::geodata {

// The largest side of a LERC tile that is decoded; larger claims are refused
// before anything is allocated.
inline constexpr int kMaxLercTileSide = 4096;

// A decoded LERC tile: heights row by row from the north-west corner, and a
// mask (1 where a sample holds data) or none when every sample does.
struct LercTile {
  int width = 0;
  int height = 0;
  std::vector<float> heights{};
  std::vector<std::uint8_t> mask{};  // empty: every sample holds data
};

// Decodes a single-band LERC blob (LERC1 or LERC2). Throws ElevationDataError
// naming `source` when the bytes are no LERC blob, hold more than one band or
// value per sample, or exceed kMaxLercTileSide.
LercTile decodeLerc(std::span<const std::byte> bytes, std::string_view source);

}  // namespace orvane::geodata
