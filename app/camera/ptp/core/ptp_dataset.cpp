/*
 * Reads strings and 16-bit arrays out of a byte span and turns bytes into hexadecimal text. Both
 * readers return the offset after what they read, so a caller can walk a dataset field by field.
 * They stop at the smaller of the stated length and the real span size. A cut-off string still
 * yields its whole units, while a cut-off array yields nothing.
 */
#include "camera/ptp/core/ptp_dataset.h"

#include <algorithm>

namespace orvane::camera {

namespace {

// Writes one to four bytes depending on the size of the code point; 0xE9 becomes C3 A9. Surrogates
// must be resolved before, as utf8Of does.
void appendUtf8(std::string& text, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    text += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    text += static_cast<char>(0xC0 | codePoint >> 6);
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    text += static_cast<char>(0xE0 | codePoint >> 12);
    text += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | codePoint >> 18);
    text += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// UTF-16 units as UTF-8; a surrogate without its partner becomes U+FFFD.
std::string utf8Of(const std::vector<std::uint16_t>& units) {
  std::string text;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint16_t unit = units[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      appendUtf8(text, 0x10000 + ((unit - 0xD800u) << 10) + (units[i + 1] - 0xDC00u));
      ++i;
    } else if (unit >= 0xD800 && unit < 0xE000) {
      appendUtf8(text, 0xFFFD);
    } else {
      appendUtf8(text, unit);
    }
  }
  return text;
}

}  // namespace

PtpStringRead readPtpString(std::span<const std::uint8_t> bytes, std::size_t length, std::size_t offset) {
  const std::size_t end = std::min(length, bytes.size());
  // Leaving here also guarantees that the offset after the count byte is at most end, so end - at
  // below cannot wrap around.
  if (offset >= end) return {{}, offset};
  const std::size_t count = bytes[offset];
  std::size_t at = offset + 1;
  std::vector<std::uint16_t> units;
  for (std::size_t i = 0; i < count && end - at >= 2; ++i, at += 2) {
    const auto unit = static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
    // A zero unit is dropped wherever it stands, not only as the last one, but it still counts
    // towards the unit count.
    if (unit != 0) units.push_back(unit);
  }
  return {utf8Of(units), at};
}

std::size_t skipPtpString(std::span<const std::uint8_t> bytes, std::size_t length, std::size_t offset) {
  return readPtpString(bytes, length, offset).next;
}

std::optional<PtpUint16ArrayRead> readPtpUint16Array(std::span<const std::uint8_t> bytes, std::size_t length,
                                                     std::size_t offset) {
  const std::size_t end = std::min(length, bytes.size());
  // The offset is compared first because end - offset is unsigned and would wrap for an offset
  // past the end.
  if (offset > end || end - offset < 4) return std::nullopt;
  const std::uint32_t count = static_cast<std::uint32_t>(bytes[offset]) | bytes[offset + 1] << 8 |
                              bytes[offset + 2] << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
  // Checked before the reserve, so a corrupt count cannot ask for a huge allocation. With 10 bytes
  // left from the offset, (10 - 4) / 2 allows at most three values.
  if (count > 0xFFFF || (end - offset - 4) / 2 < count) return std::nullopt;
  PtpUint16ArrayRead read;
  read.values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = offset + 4 + 2 * i;
    read.values.push_back(static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8));
  }
  read.next = offset + 4 + 2 * static_cast<std::size_t>(count);
  return read;
}

std::string hexBytes(std::span<const std::uint8_t> bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    text += digits[byte >> 4];
    text += digits[byte & 0xF];
  }
  return text;
}

}  // namespace orvane::camera
