#include "base/safe_file_name.h"

namespace orvane::base {

bool isSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  std::size_t units = 0;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '/' || byte == '\\' || byte == ':' || byte < 32 || byte == 127) return false;
    // A lead byte starts a character: one UTF-16 unit, two from four-byte sequences.
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units <= kMaxFileNameUnits;
}

}  // namespace orvane::base
