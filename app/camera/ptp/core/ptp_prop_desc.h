#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvane::camera {

// The parts of a device property descriptor (the answer of
// GetDevicePropDesc) that drivers use; the factory default and a range
// form are not kept.
struct PtpPropDesc {
  std::uint16_t dataType = 0;
  std::uint8_t getSet = 0;  // 1 settable, 0 read-only
  std::int64_t current = 0;
  std::vector<std::int64_t> enumeration;  // empty unless the form is an enumeration

  bool operator==(const PtpPropDesc&) const = default;
};

// The byte width of one value of `dataType` by its low four bits (1, 2 → 1;
// 3, 4 → 2; 5, 6 → 4; 7, 8 → 8; 9, 10 → 16); none for any other.
std::optional<std::size_t> ptpValueWidth(std::uint16_t dataType);

// The integer at `offset` read by the full data type: signed and unsigned
// 8, 16, 32 bits and 64 bits; any other type (128-bit, arrays, strings)
// and bytes too short read 0. Little-endian.
std::int64_t readPtpValue(std::span<const std::uint8_t> bytes, std::size_t offset, std::uint16_t dataType);

// The descriptor in `bytes`; none when too short for its data type or of a
// type without a width. A truncated enumeration reads as empty, never partial.
std::optional<PtpPropDesc> parsePtpPropDesc(std::span<const std::uint8_t> bytes);

}  // namespace orvane::camera
