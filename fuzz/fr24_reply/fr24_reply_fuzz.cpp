// Fuzzes the FlightRadar24 zone feed reader on any decoded JSON. Failures must
// be AircraftFeedFormatError or Fr24SummaryOnlyError; every row read must be a
// list under a member other than the counts.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "aerospace/aircraft/core/fr24_reply.h"
#include "base/json_parse.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const nlohmann::ordered_json reply =
      orvane::base::parseJsonOrDiscarded<nlohmann::ordered_json>(std::string_view(reinterpret_cast<const char*>(data), size));
  if (reply.is_discarded()) return 0;
  try {
    for (const Fr24Row& row : readFr24Reply(reply)) {
      if (!row.values.is_array() || row.id == "full_count" || row.id == "version" || row.id == "stats") {
        orvane::fuzz::finding("a row that is not an aircraft list");
      }
    }
  } catch (const AircraftFeedFormatError&) {
  } catch (const Fr24SummaryOnlyError&) {
  }
  return 0;
}
