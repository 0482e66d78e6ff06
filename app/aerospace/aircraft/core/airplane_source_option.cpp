/*
 * Maps the listed source options to live source kinds and uses that mapping to filter which
 * options are offered.
 */
#include "aerospace/aircraft/core/airplane_source_option.h"

#include <array>

namespace orvane::aerospace {

AircraftSourceKind airplaneSourceOptionKind(AirplaneSourceOption option) {
  switch (option) {
    case AirplaneSourceOption::adsbNetwork: return AircraftSourceKind::adsbNetwork;
    case AirplaneSourceOption::fr24: return AircraftSourceKind::fr24;
    case AirplaneSourceOption::rtlSdr: break;
  }
  return AircraftSourceKind::rtlSdr;
}

std::vector<AirplaneSourceOption> offeredExtraSourceOptions() {
  constexpr std::array kAll{AirplaneSourceOption::adsbNetwork, AirplaneSourceOption::fr24, AirplaneSourceOption::rtlSdr};
  std::vector<AirplaneSourceOption> offered;
  for (const AirplaneSourceOption option : kAll) {
    const AircraftSourceKind kind = airplaneSourceOptionKind(option);
    // Tests the mapped kind, not the option, so a change to the mapping carries over here. With
    // the present mapping no option is retired, and the result is adsbNetwork, then fr24.
    const bool retired = kind == AircraftSourceKind::adsbOne || kind == AircraftSourceKind::adsbIq ||
                         kind == AircraftSourceKind::theAirTraffic;
    if (option != AirplaneSourceOption::rtlSdr && !retired) offered.push_back(option);
  }
  return offered;
}

}  // namespace orvane::aerospace
