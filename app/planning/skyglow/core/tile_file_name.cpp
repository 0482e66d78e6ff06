/*
 * Hashes a tile address into a short hexadecimal file name, so that the slashes and colons of the
 * address stay out of the name.
 */
#include "planning/skyglow/core/tile_file_name.h"

#include <cstdint>
#include <cstdio>

namespace orvane::planning {

std::string tileFileName(std::u16string_view url) {
  std::uint32_t hash = 0x811C9DC5u;
  for (const char16_t unit : url) {
    hash ^= static_cast<std::uint32_t>(unit);
    hash *= 16777619u;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(hash));
  return std::string(text) + ".tile";
}

}  // namespace orvane::planning
