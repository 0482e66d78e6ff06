/*
 * Writes bytes as lower-case hexadecimal and recognises that form, so the text bytesToHex makes of
 * n bytes passes isLowerHex with a length of 2n.
 */
#include "community/feedback/core/lower_hex.h"

namespace orvane::community {

std::string byteToHex(std::uint8_t byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  // The high four bits come first: 0xA5 gives "a5".
  return {kDigits[byte >> 4], kDigits[byte & 0x0f]};
}

std::string bytesToHex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) text += byteToHex(byte);
  return text;
}

bool isLowerHex(std::string_view text, std::size_t length) {
  return text.size() == length && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

bool isLowerHex64(std::string_view text) { return isLowerHex(text, 64); }

}  // namespace orvane::community
