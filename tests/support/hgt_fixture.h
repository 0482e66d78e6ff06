#pragma once

// The bytes of a 3-arc-second HGT tile for test fixtures: 1201 x 1201
// big-endian signed 16-bit heights, row 0 at the northern edge. Header-only
// and Qt-free.

#include <cstdint>
#include <functional>
#include <string>

namespace orvane::testing {

// `height` gets the stored row (from the north) and the column.
inline std::string hgtTileBytes(const std::function<std::int16_t(int row, int column)>& height) {
  std::string bytes(1201 * 1201 * 2, '\0');
  for (int r = 0; r < 1201; ++r) {
    for (int c = 0; c < 1201; ++c) {
      const auto v = static_cast<std::uint16_t>(height(r, c));
      const std::size_t i = (static_cast<std::size_t>(r) * 1201 + c) * 2;
      bytes[i] = static_cast<char>(v >> 8);
      bytes[i + 1] = static_cast<char>(v & 0xFF);
    }
  }
  return bytes;
}

}  // namespace orvane::testing
