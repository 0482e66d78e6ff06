#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvane::camera {

// A string of a PTP dataset and the offset after it.
struct PtpStringRead {
  std::string text;  // UTF-8
  std::size_t next = 0;
};

// An array of 16-bit values of a PTP dataset and the offset after it.
struct PtpUint16ArrayRead {
  std::vector<std::uint16_t> values;
  std::size_t next = 0;
};

// The PTP string at `offset` of the first `length` bytes: a count byte, then
// that many UTF-16 units; terminators are skipped, and units that run past
// the data end the string at the last whole unit. At or past the end: empty,
// offset unchanged.
PtpStringRead readPtpString(std::span<const std::uint8_t> bytes, std::size_t length, std::size_t offset);
// Only the offset after that string.
std::size_t skipPtpString(std::span<const std::uint8_t> bytes, std::size_t length, std::size_t offset);
// A u32 count and that many u16 values at `offset`; none when the count is
// above 0xFFFF or the values run past `length`.
std::optional<PtpUint16ArrayRead> readPtpUint16Array(std::span<const std::uint8_t> bytes, std::size_t length,
                                                     std::size_t offset);

// Two lowercase hexadecimal digits a byte, no separator.
std::string hexBytes(std::span<const std::uint8_t> bytes);

}  // namespace orvane::camera
