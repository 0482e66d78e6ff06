// Fuzzes the station element row reader on any JSON reply: it answers a row
// or none, never throws, and a row's creation time is in UTC.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "home/sky_records/core/station_element_row.h"
#include "base/json_parse.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::home;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json reply = orvane::base::parseJsonOrDiscarded(text);
  if (reply.is_discarded()) return 0;
  try {
    const auto row = readStationElementRow(reply);
    if (row && !row->createdAt.isUtc()) orvane::fuzz::finding("a creation time not in UTC");
  } catch (...) {
    orvane::fuzz::finding("the row reader threw");
  }
  return 0;
}
