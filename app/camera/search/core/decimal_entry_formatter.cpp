#include "camera/search/core/decimal_entry_formatter.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace orvane::camera {

namespace {

// The ASCII character a wide form stands for.
std::optional<char> narrowForm(std::uint32_t c) {
  if (c >= 0xFF10 && c <= 0xFF19) return static_cast<char>(c - 0xFEE0);
  switch (c) {
    case 0x2212:
    case 0x30FC:
    case 0xFF0D:
      return '-';
    case 0x3001:
    case 0xFF0C:
    case 0xFF64:
      return ',';
    case 0x3002:
    case 0xFF0E:
    case 0xFF61:
      return '.';
    case 0xFF0B:
      return '+';
    default:
      return std::nullopt;
  }
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string normaliseWideDigits(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Every wide form is a three-byte sequence.
    const auto lead = static_cast<unsigned char>(text[i]);
    if ((lead & 0xF0) == 0xE0 && i + 2 < text.size() && isContinuation(static_cast<unsigned char>(text[i + 1])) &&
        isContinuation(static_cast<unsigned char>(text[i + 2]))) {
      const std::uint32_t c = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                              (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      if (const std::optional<char> narrow = narrowForm(c)) {
        out += *narrow;
        i += 3;
        continue;
      }
    }
    out += text[i];
    ++i;
  }
  return out;
}

TextEntryEdit DecimalEntryFormatter::format(const TextEntryEdit& edited) const {
  std::string text = normaliseWideDigits(edited.text);
  std::replace(text.begin(), text.end(), ',', '.');
  if (text == edited.text) return edited;
  return {std::move(text), edited.cursor};
}

}  // namespace orvane::camera
