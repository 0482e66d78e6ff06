// Fuzzes the aurora archive's reply readers on any text: a reply is read or
// refused with AuroraDataError, and every frame has an image URL.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/aurora/core/aurora_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const nlohmann::json reply =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (reply.is_discarded()) return 0;
  for (const bool northern : {true, false}) {
    try {
      for (const AuroraFrame& frame : parseAuroraArchiveFrames(reply, northern)) {
        if (frame.imageUrl.empty()) orvane::fuzz::finding("an archived frame without an image");
      }
      if (const auto entry = firstAuroraArchiveEntry(reply); entry && !entry->is_object()) {
        orvane::fuzz::finding("an entry that is not an object");
      }
    } catch (const AuroraDataError&) {
    }
  }
  return 0;
}
