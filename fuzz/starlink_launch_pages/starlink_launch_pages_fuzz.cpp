// Fuzzes the readers of the Starlink launch list page and of the Starlink
// statistics page on any text. A page that is not JSON may only fail with the
// decoder's parse error; every launch kept names a Starlink group; every
// designator read from the statistics page normalises without failing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "aerospace/satellites/core/starlink_launches.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const StarlinkLaunch& launch : parseLaunchListPage(text).launches) {
      if (launch.name.find("Starlink Group") == std::string::npos) orvane::fuzz::finding("a launch of another kind");
      if (const auto group = starlinkGroupOf(launch.name)) {
        const auto id = starlinkTrainId(*group);
        if (id && *id > 0) orvane::fuzz::finding("a train id that is positive");
      }
      if (launch.launchDesignator) normalizeLaunchDesignator(*launch.launchDesignator);
    }
  } catch (const nlohmann::json::parse_error&) {
  }
  for (const auto& entry : parseStarlinkDesignatorTable(text)) normalizeLaunchDesignator(entry.second);
  return 0;
}
