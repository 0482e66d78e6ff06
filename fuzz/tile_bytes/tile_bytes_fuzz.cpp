// Fuzzes the check of downloaded tile bytes. It may only throw its own error,
// and a format it names must be one of the four it knows.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "map/engines/core/tile_bytes_check.h"
#include "support/finding.h"

using orvane::fuzz::finding;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const std::string_view format = orvane::map::checkTileBytes(bytes, "fuzz");
    if (format != "png" && format != "jpeg" && format != "webp" && format != "gif") finding("an unknown format");
  } catch (const orvane::map::TileBytesError&) {
  }
  return 0;
}
