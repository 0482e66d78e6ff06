#pragma once

#include "aerospace/aircraft/core/live_aircraft_fixes.h"

namespace orvane::aerospace {

// The aircraft dead-reckoned `seconds` ahead along its track at its ground
// speed, its first present altitude moved by its climb over `altitudeSeconds`,
// and its position and data ages made that much younger (never below 0).
// An aircraft with fresh ages and a step below 0.05 s is given back as it is.
LiveAircraft advanceLiveAircraft(const LiveAircraft& aircraft, double seconds, double altitudeSeconds);
inline LiveAircraft advanceLiveAircraft(const LiveAircraft& aircraft, double seconds) {
  return advanceLiveAircraft(aircraft, seconds, seconds);
}

}  // namespace orvane::aerospace
