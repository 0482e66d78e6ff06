// Fuzzes the reader of the backend's Google tile mirror list. It may only
// throw its own error; every entry it keeps is trimmed text that is not empty.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "map/engines/core/google_tile_mirror_list.h"
#include "support/finding.h"

using orvane::fuzz::finding;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const auto& entry : orvane::map::parseGoogleTileMirrorList(text, "fuzz")) {
      if (entry.empty()) finding("an empty mirror entry");
      if (entry.front() == ' ' || entry.back() == ' ') finding("an untrimmed mirror entry");
    }
  } catch (const orvane::map::GoogleTileMirrorListError&) {
  }
  return 0;
}
