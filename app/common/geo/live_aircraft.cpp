#include "common/geo/live_aircraft.h"

#include <string_view>

namespace orvane::common::inline geo {
namespace {

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string aircraftDisplayName(const LiveAircraft& aircraft) {
  if (auto callsign = trimmed(aircraft.callsign); !callsign.empty()) return callsign;
  if (auto registration = trimmed(aircraft.registration); !registration.empty()) return registration;
  return aircraft.icao;
}

}  // namespace orvane::common::geo
