#pragma once

#include <string_view>
#include <vector>

#include "aerospace/aircraft/core/live_aircraft_fixes.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The aircraft of an AeroAPI flight search answer: each flight with a last
// position that is airborne, with its position age against `now` (0 ... 60 s).
// Altitudes arrive in hundreds of feet. Flights that cannot be read are
// skipped; an answer without "flights" gives none. Throws
// AircraftFeedFormatError ("aeroapi: ...") for a body that is no JSON object.
std::vector<LiveAircraft> parseAeroApiFlights(std::string_view body, const base::DateTime& now);

}  // namespace orvane::aerospace
