#pragma once

#include <optional>

#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/tle_record.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// Where a satellite stands at one instant and how an observer sees it.
struct SatelliteNowState {
  SatelliteState state;
  SatelliteLookAngles lookAngles;
  // Elevation 0 counts as above the horizon.
  bool aboveHorizon() const { return lookAngles.elevationDeg >= 0; }
  // Length of the velocity vector, km/s.
  double speedKmPerSecond() const;
};

// The state of the element set at `at` seen from `site`; none when the set
// cannot be propagated to that instant (decayed, bad elements).
std::optional<SatelliteNowState> satelliteNowState(const TleRecord& elementSet, const base::DateTime& at,
                                                   const ObserverSite& site);

// The instant of an element set's epoch (UTC).
base::DateTime elementSetEpoch(const TleRecord& elementSet);

}  // namespace orvane::aerospace
