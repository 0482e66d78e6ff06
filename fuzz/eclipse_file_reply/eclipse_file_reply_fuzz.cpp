// Fuzzes the reading of the cloud backend's answer to an "Eclipse" query: the
// nesting check, the JSON decoding and the download address of the first
// result. Any text gives an address or nothing, never an exception.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json_nesting.h"
#include "map/overlays/eclipse/eclipse_file_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!orvane::base::jsonNestingWithin(text)) return 0;
  const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
  if (answer.is_discarded()) return 0;
  (void)orvane::map::eclipseFileUrlOf(answer);
  return 0;
}
