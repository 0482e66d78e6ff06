#pragma once

#include <set>
#include <string>
#include <vector>

#include "viewfinder/scene_loading/core/aircraft_sky_entries.h"

namespace orvane::viewfinder {

// A body an aircraft may cross: its direction (degrees) and whether it is at
// or above the horizon (a body below it is left out).
struct TransitSkyBody {
  double azimuth = 0;
  double altitude = 0;
  bool up = false;
};

// The ids of the aircraft that matter for a transit: those seen within 15
// degrees of the Sun or the Moon now, or whose sky path over the next
// minutes comes within 10 degrees of one. No duplicates.
std::set<std::string> transitAircraftIds(const std::vector<LiveAircraftSkyEntry>& entries, const TransitSkyBody& sun,
                                         const TransitSkyBody& moon);

}  // namespace orvane::viewfinder
