// Fuzzes the reader of TimeZoneDB's get-time-zone answers. Any bytes may come
// back from the network; the reader answers a non-empty zone name or none,
// and never throws.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "support/finding.h"
#include "user_data/time_zones/time_zone_db_client.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  try {
    const auto name = orvane::user_data::timeZoneDbZoneName(body);
    if (name && name->empty()) orvane::fuzz::finding("an empty zone name was read");
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("the TimeZoneDB reader threw: ") + error.what());
  }
  return 0;
}
