// Fuzzes the AeroAPI flight search reader on any bytes. Failures must be
// AircraftFeedFormatError; every aircraft read must have a position age
// within 0 ... 60 s and a velocity.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aerospace/aircraft/core/aeroapi_flights.h"
#include "aerospace/aircraft/core/fr24_reply.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto now = orvane::base::DateTime::fromMillisecondsSinceEpoch(1'767'000'000'000, true);
  try {
    for (const LiveAircraft& a : parseAeroApiFlights(body, now)) {
      if (!(a.posAgeSec >= 0 && a.posAgeSec <= 60)) orvane::fuzz::finding("a position age out of range");
      if (!a.groundSpeed || !a.track) orvane::fuzz::finding("an aircraft without its velocity");
    }
  } catch (const AircraftFeedFormatError&) {
  }
  return 0;
}
