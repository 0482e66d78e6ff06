// Fuzzes the reading of the cloud backend's answer to an "Eclipse" query: the
// JSON decoding and the download address of the first result. Any text gives
// an address or nothing, never an exception.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "planning/eclipse_overlay/eclipse_file_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json answer = orvane::base::parseJsonOrDiscarded(text);
  if (answer.is_discarded()) return 0;
  (void)orvane::planning::eclipseFileUrlOf(answer);
  return 0;
}
