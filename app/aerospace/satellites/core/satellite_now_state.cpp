/*
 * Joins the propagated state and the observer's look angles of one element set at one instant.
 * Both come from the same tracker, and failure of either leaves no result, so a caller never gets
 * half a state.
 */
#include "aerospace/satellites/core/satellite_now_state.h"

#include <cmath>

#include "aerospace/satellites/core/sgp4_time.h"

namespace orvane::aerospace {

double SatelliteNowState::speedKmPerSecond() const {
  const auto& v = state.velocity;
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

std::optional<SatelliteNowState> satelliteNowState(const TleRecord& elementSet, const base::DateTime& at,
                                                   const ObserverSite& site) {
  // An element set the propagator cannot take to this instant has no
  // position to show.
  SatelliteTracker tracker = initOrbitPropagator(elementSet);
  const std::optional<SatelliteState> state = propagateOrNone(tracker, at);
  if (!state) return std::nullopt;
  const std::optional<SatelliteLookAngles> look = satelliteLookAnglesOrNone(tracker, at, site);
  if (!look) return std::nullopt;
  return SatelliteNowState{*state, *look};
}

// Goes through the Julian date, so the instant is only as fine as a double holding days can
// resolve.
base::DateTime elementSetEpoch(const TleRecord& elementSet) {
  return julianDateToDateTime(tleEpochToJulianDate(elementSet.elements.epoch));
}

}  // namespace orvane::aerospace
