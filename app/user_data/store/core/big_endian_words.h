#pragma once

#include <cstdint>

namespace orvane::user_data {

// The big-endian 16- and 32-bit words of SQLite's file formats.

inline std::uint32_t bigEndian16(const unsigned char* at) { return (std::uint32_t{at[0]} << 8) | at[1]; }

inline std::uint32_t bigEndian32(const unsigned char* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

inline void putBigEndian32(unsigned char* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

}  // namespace orvane::user_data
