#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orvane::camera {

// Readers of the fields of a Sony all-properties data phase and of an
// ObjectInfo dataset. All numbers are little-endian.

// Width in bytes of a value of `dataType`, by its low four bits: 1, 2 → 1;
// 3, 4 → 2; 5, 6 → 4; 7, 8 → 8; 9, 10 → 16; 0 and 11..15 → 1.
std::size_t sonyTypeWidth(std::uint16_t dataType);

// The unsigned value of `width` bytes at `offset` (1, 2, 4 or 8; any other
// width reads 0). Never sign-extended. Throws std::out_of_range past the data.
std::int64_t readSonyValue(std::span<const std::uint8_t> data, std::size_t offset, std::size_t width);

// A string property's two PTP strings (default, current): the offset after
// the second and the current string, or none when either runs past the data.
struct SonyStringRead {
  std::size_t offsetAfter = 0;
  std::string text;
};
std::optional<SonyStringRead> readSonyStringValue(std::span<const std::uint8_t> data, std::size_t offset);

// Whether the bytes at `offset` look like the header of the next property
// record (code in 0x5000..0x5FFF or 0xD000..0xDFFF, a known data type,
// access and enabled bytes at most 2).
bool looksLikePropertyHeader(std::span<const std::uint8_t> data, std::size_t offset);

// One PTP string of an ObjectInfo dataset without its terminator, with the
// offset after it; none when it runs past the data.
std::optional<SonyStringRead> readObjectInfoString(std::span<const std::uint8_t> data, std::size_t offset);

}  // namespace orvane::camera
