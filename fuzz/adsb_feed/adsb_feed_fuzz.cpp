// Fuzzes the ADS-B JSON feed reader on any bytes, as a network and as a local
// receiver, with a receive time. Failures must be AircraftFeedFormatError or
// AircraftProviderRejected; every aircraft read must have a position on the
// globe and, from a network, a position age within 0 ... 60 s.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aerospace/aircraft/core/adsb_feed.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto receivedAt = orvane::base::DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, true);
  for (const bool local : {false, true}) {
    try {
      for (const LiveAircraft& a : parseAdsbAircraftJson(body, receivedAt, std::nullopt, 0, 0.2, local)) {
        if (!(std::abs(a.latitude) <= 90) || !(std::abs(a.longitude) <= 180)) {
          orvane::fuzz::finding("an aircraft off the globe");
        }
        if (!local && !(a.posAgeSec >= 0 && a.posAgeSec <= 60)) orvane::fuzz::finding("a network age out of range");
      }
    } catch (const AircraftFeedFormatError&) {
    } catch (const AircraftProviderRejected&) {
    }
  }
  return 0;
}
