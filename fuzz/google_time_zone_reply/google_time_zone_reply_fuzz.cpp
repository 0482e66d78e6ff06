// Fuzzes the reader of the Google time-zone service's answer. Any bytes may
// come back from the network; the reader answers a non-empty zone name only
// for an "OK" answer and never throws.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "support/finding.h"
#include "base/json_parse.h"
#include "user_data/time_zones/network_time_zone_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json answer = orvane::base::parseJsonOrDiscarded(text);
  if (answer.is_discarded()) return 0;
  try {
    const std::optional<std::string> name = orvane::user_data::googleTimeZoneName(answer);
    if (name && name->empty()) orvane::fuzz::finding("an empty zone name was answered");
    if (name && answer.value("status", std::string()) != "OK") orvane::fuzz::finding("a zone without status OK");
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("the reader threw: ") + error.what());
  }
  return 0;
}
