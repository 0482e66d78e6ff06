// Fuzzes the FlightRadar24 zone feed reader on any bytes. Failures must be
// AircraftFeedFormatError or Fr24SummaryOnlyError; every aircraft read must
// have a velocity and a position age within 0 ... 60 s.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aerospace/aircraft/core/fr24_reply.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  try {
    for (const LiveAircraft& a : parseFr24Feed(body, 1'767'000'000)) {
      if (!(a.posAgeSec >= 0 && a.posAgeSec <= 60)) orvane::fuzz::finding("a position age out of range");
      if (!a.groundSpeed || !a.track) orvane::fuzz::finding("an aircraft without its velocity");
    }
  } catch (const AircraftFeedFormatError&) {
  } catch (const Fr24SummaryOnlyError&) {
  }
  return 0;
}
