/*
 * Moves an aircraft record forward in time: a shared predictor supplies the new position, then one
 * altitude and both ages are adjusted on a copy, so the caller's record stays unchanged.
 */
#include "aerospace/aircraft/core/advance_live_aircraft.h"

#include <algorithm>
#include <cmath>

#include "aerospace/aircraft/core/aircraft_transit_prediction.h"

namespace orvane::aerospace {
namespace {

// Wraps into -180 up to but not including 180: 190 becomes 730, then 10, then -170. The second
// fmod lifts negative remainders, which fmod keeps for inputs below -540.
double wrapLongitude(double longitude) { return std::fmod(std::fmod(longitude + 540.0, 360.0) + 360.0, 360.0) - 180.0; }

}  // namespace

LiveAircraft advanceLiveAircraft(const LiveAircraft& aircraft, double seconds, double altitudeSeconds) {
  const bool noStep = std::abs(seconds) < 0.05 && std::abs(altitudeSeconds) < 0.05;
  if (noStep && aircraft.posAgeSec == 0 && aircraft.dataAgeSec.value_or(0) == 0) return aircraft;
  LiveAircraft next = aircraft;
  const PredictedPosition position = predictAircraftPosition(aircraft, seconds);
  next.latitude = position.latitude;
  next.longitude = wrapLongitude(position.longitude);
  for (auto* altitude : {&next.geometricAltitudeMsl, &next.geometricAltitude, &next.barometricAltitudeQnh,
                         &next.barometricAltitude}) {
    // Tried in order of preference; the break leaves later altitudes at their old values. The rate
    // is per minute, so 600 over 2 s adds 20.
    if (!*altitude) continue;
    const double moved = **altitude + aircraft.verticalRate.value_or(0) / 60 * altitudeSeconds;
    // std::max would turn a NaN into 0; a NaN altitude stays NaN.
    **altitude = moved < 0 ? 0 : moved;
    break;
  }
  next.posAgeSec = std::max(aircraft.posAgeSec - seconds, 0.0);
  if (aircraft.dataAgeSec) next.dataAgeSec = std::max(*aircraft.dataAgeSec - altitudeSeconds, 0.0);
  return next;
}

}  // namespace orvane::aerospace
