// Fuzzes the reader of a custom aircraft source's stored endpoint on any
// decoded JSON. Failures must be AircraftSourceEndpointTypeError; an endpoint
// read must have a template and read back equal from what it writes.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "aerospace/aircraft/core/aircraft_source_endpoint.h"
#include "base/json_parse.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const nlohmann::json stored =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (stored.is_discarded()) return 0;
  try {
    const auto endpoint = aircraftSourceEndpointFromJson(stored);
    if (!endpoint) return 0;
    if (endpoint->urlTemplate.empty()) orvane::fuzz::finding("an endpoint without a template");
    if (endpoint->minPollSeconds && *endpoint->minPollSeconds <= 0) orvane::fuzz::finding("a minimum poll of 0 or less");
    if (aircraftSourceEndpointFromJson(aircraftSourceEndpointToJson(*endpoint)) != endpoint) {
      orvane::fuzz::finding("an endpoint that does not read back as written");
    }
  } catch (const AircraftSourceEndpointTypeError&) {
  }
  return 0;
}
