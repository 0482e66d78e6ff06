#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::community {

// One byte value as two lower-case hexadecimal digits ("0f").
std::string byteToHex(std::uint8_t byte);
// The bytes as lower-case hexadecimal, two digits each, no separator.
std::string bytesToHex(const std::vector<std::uint8_t>& bytes);
// Whether the text is exactly `length` characters of "0123456789abcdef".
bool isLowerHex(std::string_view text, std::size_t length);
// Whether the text is exactly 64 characters of "0123456789abcdef".
bool isLowerHex64(std::string_view text);

}  // namespace orvane::community
