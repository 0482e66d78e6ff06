// Fuzzes the reading of a stored source check record
// (aircraftSourceHealthFromJson) on any JSON the bytes hold. Failures must be
// AircraftSourceHealthError; a record read must write and read back to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "aerospace/aircraft/core/aircraft_source_health.h"
#include "base/json_parse.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json value = orvane::base::parseJsonOrDiscarded(text);
  if (value.is_discarded()) return 0;
  try {
    const AircraftSourceHealth health = aircraftSourceHealthFromJson(value);
    // The write keeps the time to the microsecond in UTC; compare on that form.
    const AircraftSourceHealth back = aircraftSourceHealthFromJson(aircraftSourceHealthToJson(health));
    if (aircraftSourceHealthToJson(back) != aircraftSourceHealthToJson(health)) {
      orvane::fuzz::finding("a check record that does not read back");
    }
    (void)formatPayloadSize(health.payloadBytes.value_or(0));
  } catch (const AircraftSourceHealthError&) {
  }
  return 0;
}
