/*
 * Appends unsigned integers to a byte vector, lowest byte first, and reads them back from a span
 * at a given offset. The writers grow the vector by exactly the width of the value; the readers do
 * no bounds check of their own.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvane::camera {

// Little-endian integers as every PTP link and dataset writes them.
inline void putPtpU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void putPtpU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

inline void putPtpU64(std::vector<std::uint8_t>& out, std::uint64_t value) {
  for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The caller checks that the bytes reach that far.
inline std::uint16_t ptpU16At(std::span<const std::uint8_t> bytes, std::size_t at) {
  // The first byte is the low half: 34 12 reads as 0x1234.
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline std::uint32_t ptpU32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  // Each byte is widened to unsigned 32 bits first, since a top byte of 0x80 or more shifted as
  // int would reach the sign bit.
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace orvane::camera
